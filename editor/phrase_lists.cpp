#include "editor/phrase_lists.h"

#include <fcntl.h>
#include <cerrno>
#include <cstdint>

#include "core/file_error.h"
#include "core/file_io.h"
#include "core/file_refusal.h"
#include "core/program.h"
#include "core/title.h"
#include "sjis/reading.h"
#include "sjis/sjis.h"
#include "sjis/text_encoding.h"

namespace editor {

// The bytes may be cut anywhere, as an unfinished line waits in pending_: "ab" followed by "c\nd"
// passes on "abc" and keeps "d" for the next call or finish().
void PhraseReader::feed(std::string_view bytes) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) break;
        std::string_view piece = bytes.substr(start, lf - start);
        if (pending_.empty()) {
            line(piece);
        } else {
            pending_.append(piece);
            line(pending_);
            pending_.clear();
        }
        start = lf + 1;
    }
    pending_.append(bytes.substr(start));
}

void PhraseReader::finish() {
    if (!pending_.empty()) line(pending_);
    pending_.clear();
}

void PhraseReader::line(std::string_view text) {
    // Dropping the CR here, not in feed(), also handles a CR LF split between two calls.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) return;
    // Headers must match exactly; with a trailing blank, the line is an ordinary entry.
    if (text == "[LIST0]") {
        current_ = 0;
    } else if (text == "[LIST1]") {
        current_ = 1;
    } else if (text.starts_with("REM ")) {
        // a comment
    } else if (current_ >= 0) {
        // Blank lines have returned above, so an empty entry in a list always stands for "---".
        lists_[static_cast<std::size_t>(current_)].emplace_back(text == "---" ? std::string_view() : text);
    }
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines of a UTF-8 text in Shift-JIS; a line that Shift-JIS cannot hold becomes empty (which
// the reader skips) and its number is noted.
std::string shiftJisLines(std::string_view utf8, std::vector<int>& unholdable) {
    if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
    std::string out;
    int number = 0;
    while (!utf8.empty()) {
        const std::size_t lf = utf8.find('\n');
        const std::string_view line = utf8.substr(0, lf);
        // Blank lines and comments count too, so the number matches what a text editor shows.
        ++number;
        if (auto sjisLine = sjis::fromUtf8(line))
            out += *sjisLine;
        else
            unholdable.push_back(number);
        if (lf == std::string_view::npos) break;
        out += '\n';
        utf8.remove_prefix(lf + 1);
    }
    return out;
}

}  // namespace

std::string PhraseFileText(std::string bytes, std::vector<int>& unholdable) {
    if (sjis::detectEncoding(bytes) != sjis::TextEncoding::Utf8) return bytes;
    return shiftJisLines(bytes, unholdable);
}

PhraseFile ReadPhraseFile(const std::filesystem::path& path) {
    PhraseFile out;
    core::file_io::Fd fd;
    std::uint64_t size = 0;
    if (int e = core::file_io::openRegularFile(path, fd, size)) {
        out.error = e == ENOENT ? 0 : e;
        return out;
    }
    if (size > kPhraseFileLimit) {
        out.error = EFBIG;
        return out;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    static constexpr std::size_t kChunk = 64 * 1024;
    std::string buffer(kChunk, '\0');
    for (;;) {
        std::size_t got = 0;
        const int e = core::file_io::readUpTo(fd.get(), buffer.data(), kChunk, got);
        if (!e && got > kPhraseFileLimit - bytes.size()) {
            // It grew while it was read: held to the same bound, and none of it taken.
            out.error = EFBIG;
            return out;
        }
        if (e) {
            // The line cut short by the failure is not an entry.
            out.error = e;
            const std::size_t lf = bytes.rfind('\n');
            bytes.resize(lf == std::string::npos ? 0 : lf + 1);
            break;
        }
        bytes.append(buffer, 0, got);
        if (got < kChunk) break;
    }
    PhraseReader reader;
    reader.feed(PhraseFileText(std::move(bytes), out.unholdableLines));
    reader.finish();
    out.lists = reader.take();
    return out;
}

PhraseLists LoadPhraseLists(core::Program& program) {
    PhraseFile file = ReadPhraseFile(program.dataDir / kPhraseFileName);
    static const std::string consequence = sjis::lit("定型文の一覧は空のままです。");
    // A folder keeps the designed file error; a FIFO, a device or a huge file gets its reason.
    if (file.error == EISDIR ||
        !core::ShowRefusedFile(program, std::string(kPhraseFileName), file.error, kPhraseFileLimit, consequence)) {
        if (file.error != 0) core::ShowFileError(program, std::string(kPhraseFileName), file.error);
    }
    if (!file.unholdableLines.empty()) {
        static const std::string head = sjis::lit("FUSENBAN.TXT の ");
        static const std::string tail = sjis::lit(" 行目は Shift-JIS にない文字を含むため、一覧に入れませんでした。");
        std::string numbers;
        for (int n : file.unholdableLines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
        program.services.messages->show(core::ProgramTitle(), head + numbers + tail, core::MsgIcon::Exclamation,
                                        core::MsgButtons::Ok);
    }
    return std::move(file.lists);
}

// The match is exact and minds case: "BS" is a key press, "bs" is inserted as text.
PhraseChoice ChoosePhrase(const std::string& entry) {
    static const std::string kLineBreakEntry = sjis::lit("改行");
    if (entry == "BS") return {PhraseKey::Backspace, {}};
    if (entry == "DEL") return {PhraseKey::Delete, {}};
    if (entry == "SPC") return {PhraseKey::None, " "};
    if (entry == kLineBreakEntry) return {PhraseKey::None, "\r\n"};
    return {PhraseKey::None, entry};
}

}  // namespace editor
