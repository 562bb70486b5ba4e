/*
 * Turns an errno into the Japanese text of an error box and shows it. The number is looked up in a
 * fixed table kept in UTF-8, and the sentence found is converted to Shift-JIS when the message is
 * put together. Nothing is remembered between calls, so the same failure reported twice shows two
 * boxes.
 */
#include "core/file_error.h"

#include <cerrno>
#include <string_view>

#include "core/program.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {

namespace {

struct Cause {
    // EINVAL and EISDIR also come from openRegularFile, without a failed call behind them, and
    // their rows are worded for that use.
    int errorNumber;
    std::string_view utf8;
};

// What the user reads under the number: the cause, then what to do. One row per failure a user
// can meet with a file of the program.
constexpr Cause kCauses[] = {
    {ENOSPC, "ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度試してください。"},
    {EDQUOT, "ディスクの使用量の上限に達しました。不要なファイルを削除してから、もう一度試してください。"},
    {EFBIG, "ファイルの大きさの上限を超えました。空きや上限を確かめてから、もう一度試してください。"},
    {EACCES, "アクセス権がありません。ファイルとフォルダーのアクセス権を確かめてください。"},
    {EPERM, "この操作は許可されていません。ファイルとフォルダーのアクセス権を確かめてください。"},
    {EROFS, "ファイルまたはその置き場所が読み取り専用です。書き込めるようにしてから、もう一度試してください。"},
    {ENOENT, "ファイルまたはフォルダーが見つかりません。場所を確かめてください。"},
    {ENOTDIR, "フォルダーのはずの場所にファイルがあります。場所を確かめてください。"},
    {EISDIR, "ファイルの場所にフォルダーがあります。そのフォルダーを別の場所へ移してください。"},
    {EINVAL, "通常のファイルではありません。その場所にあるものを確かめてください。"},
    {ELOOP, "シンボリックリンクがたどれません (循環しています)。リンクを確かめてください。"},
    {ENAMETOOLONG, "ファイルの名前または場所が長すぎます。"},
    {EIO, "ディスクの読み書きに失敗しました。ディスクや接続を確かめてください。"},
    {EMFILE, "開いているファイルが多すぎます。ほかのプログラムを終了してから、もう一度試してください。"},
    {ENFILE, "システム全体で開いているファイルが多すぎます。ほかのプログラムを終了してから、もう一度試してください。"},
    {EBUSY, "ファイルがほかのプログラムで使われています。しばらくしてから、もう一度試してください。"},
    {ENOMEM, "メモリが足りません。ほかのプログラムを終了してから、もう一度試してください。"},
    {ESTALE, "ネットワーク上のファイルが見つからなくなりました。接続を確かめてください。"},
    {ETIMEDOUT, "ネットワーク上のファイルが応答しません。接続を確かめてください。"},
};
constexpr std::string_view kUnknownCause =
    "ファイルを読み書きできませんでした。ディスクとファイルの状態を確かめてください。";

// The first matching row wins, so a second row for the same number would never be reached. A
// number without a row, such as EWOULDBLOCK, gets the general sentence.
std::string_view causeOf(int errorNumber) {
    for (const Cause& c : kCauses)
        if (c.errorNumber == errorNumber) return c.utf8;
    return kUnknownCause;
}

}  // namespace

std::string FileErrorText(const Program& program, const std::string& fileName, int errorNumber) {
    // The file name goes in unconverted beside converted text, so it must already be Shift-JIS.
    // EACCES, 13 on Linux, starts "I/O Error (13) ".
    return "I/O Error (" + std::to_string(errorNumber) + ") " + fileName + program.shared.lineBreak +
           sjis::lit(causeOf(errorNumber));
}

void ShowFileError(Program& program, const std::string& fileName, int errorNumber) {
    program.services.messages->show(ProgramTitle(), FileErrorText(program, fileName, errorNumber), core::MsgIcon::Stop,
                                    core::MsgButtons::Ok);
}

}  // namespace core
