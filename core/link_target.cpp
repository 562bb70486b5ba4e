/*
 * Decides whether a write may pass through a symbolic link, judging the file at its end by
 * content. MayWriteThroughLink asks CheckLinkTarget, which follows the chain and has isOfItsKind
 * pick the test for the kind. A refusal carries both paths on to LinkRefusalText, which builds the
 * Shift-JIS message.
 */
#include "core/link_target.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string_view>

#include "core/deletion_log.h"
#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/program.h"
#include "core/record_codec.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {
namespace {

// Far more than 30 records: a data file damaged or of a later build still counts.
constexpr std::size_t kDataFileLimit = std::size_t{1} << 20;

bool isDataFile(std::string_view bytes) {
    // With records of 256 bytes, 512 bytes pass as two records and 300 bytes fail.
    if (bytes.size() % kRecordBytes != 0) return false;
    // A text file never holds a zero byte second: the first field of every record is 0 or 1.
    for (std::size_t at = 0; at < bytes.size(); at += kRecordBytes) {
        // The cast matters where char is signed: a byte 0xFF would become -1 and pass the test
        // against 1.
        const unsigned char low = static_cast<unsigned char>(bytes[at + record_offset::InUse]);
        // The low byte comes first, so 01 00 passes, while 02 00 and 00 01 (256) fail.
        if (bytes[at + record_offset::InUse + 1] != 0 || low > 1) return false;
    }
    return true;
}

// A log is only ever appended to, so its first and its last bytes tell its kind; it may be long.
bool isDeletionLog(const file_io::Fd& fd, std::uint64_t size) {
    const std::string& head = DeletionLogEntryHead();
    // Keeps size - 2 below from wrapping around, and the line end from overlapping the head.
    if (size < head.size() + 2) return false;
    std::string first(head.size(), '\0');
    char last[2];
    if (::pread(fd.get(), first.data(), first.size(), 0) != static_cast<ssize_t>(first.size())) return false;
    if (::pread(fd.get(), last, 2, static_cast<off_t>(size - 2)) != 2) return false;
    return first == head && last[0] == '\r' && last[1] == '\n';
}

bool isSettingsFile(const std::string& bytes) {
    const ProfileFile profile = ProfileFile::parse(bytes);
    if (!profile.onlySectionsKeysAndComments()) return false;
    // A file of comments alone is not empty and has none of these sections, so it is refused;
    // blank lines alone pass.
    return profile.empty() || profile.hasSection("Start") || profile.hasSection("Default") ||
           profile.hasSection("DefColor");
}

bool isOfItsKind(LinkedFile kind, const std::filesystem::path& target) {
    file_io::Fd fd;
    std::uint64_t size = 0;
    if (file_io::openRegularFile(target, fd, size) != 0) return false;
    // An empty file has nothing to lose and suits every kind; the log test below would refuse it
    // as too short.
    if (size == 0) return true;
    std::string bytes;
    switch (kind) {
        case LinkedFile::DeletionLog:
            return isDeletionLog(fd, size);
        case LinkedFile::DataFile:
            return file_io::readAll(target, bytes, kDataFileLimit) == 0 && isDataFile(bytes);
        case LinkedFile::Settings:
            return ReadProfileBytes(target, bytes) == 0 && isSettingsFile(bytes);
    }
    return false;
}

std::string shown(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(p, ec);
    // Making the path absolute needs the current folder; when that fails, the path is shown as
    // given. Normalising works on the text alone and follows no link, so the link keeps its own
    // name in the message.
    if (ec) whole = p;
    return sjis::fromUtf8Lossy(whole.lexically_normal().string());
}

}  // namespace

std::optional<LinkRefusal> CheckLinkTarget(LinkedFile kind, const std::filesystem::path& path) {
    struct stat st {};
    // lstat looks at the link itself where stat would follow it. A missing path and an ordinary
    // file both end here without a refusal.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    LinkRefusal refusal{path, path, false};
    if (file_io::resolveLinks(path, refusal.target) != 0) {
        refusal.missing = true;
        return refusal;
    }
    // Nothing there yet to be overwritten: the file is made anew, as it was before the link (a
    // synchronised copy removed by the other side).
    if (::stat(refusal.target.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    // A stat failure other than ENOENT also arrives here; a target that cannot be opened counts as
    // not of its kind, so the link is refused.
    if (isOfItsKind(kind, refusal.target)) return std::nullopt;
    return refusal;
}

std::string LinkRefusalText(LinkedFile kind, const LinkRefusal& refusal) {
    struct Kind {
        std::string name, instead;
    };
    // Static, so the conversions to Shift-JIS run once, on the first call.
    static const Kind data{sjis::lit("ﾌｾﾝﾊﾞﾝのメモのファイル"), sjis::lit("メモは保存していません。")};
    static const Kind log{sjis::lit("ﾌｾﾝﾊﾞﾝの削除ログ"), sjis::lit("メモは消さずに残しました。")};
    static const Kind settings{sjis::lit("ﾌｾﾝﾊﾞﾝの設定ファイル"),
                               sjis::lit("既定の設定で動作します。設定の変更はこのファイルに保存されません。")};
    static const std::string isALinkTo = sjis::lit(" は ");
    static const std::string linkEnd = sjis::lit(" へのリンクですが、");
    static const std::string notItsKind = sjis::lit("リンク先は");
    static const std::string notItsKindEnd = sjis::lit("ではないため、書き込みませんでした。");
    static const std::string missing = sjis::lit("リンクをたどりきれないため、書き込みませんでした。");
    const Kind& k = kind == LinkedFile::DataFile ? data : kind == LinkedFile::DeletionLog ? log : settings;
    std::string text = shown(refusal.link) + isALinkTo + shown(refusal.target) + linkEnd;
    text += refusal.missing ? missing : notItsKind + k.name + notItsKindEnd;
    return text + "\r\n" + k.instead;
}

bool MayWriteThroughLink(Program& program, LinkedFile kind, const std::filesystem::path& path) {
    const auto refusal = CheckLinkTarget(kind, path);
    if (!refusal) return true;
    // No refusal is remembered, so each refused call shows the box again.
    program.services.messages->show(ProgramTitle(), LinkRefusalText(kind, *refusal), MsgIcon::Exclamation,
                                    MsgButtons::Ok);
    return false;
}

}  // namespace core
