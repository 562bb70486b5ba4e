#include "editor/phrase_lists.h"

#include <fcntl.h>
#include <cerrno>

#include "core/file_error.h"
#include "core/file_io.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace editor {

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
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) return;
    if (text == "[LIST0]") {
        current_ = 0;
    } else if (text == "[LIST1]") {
        current_ = 1;
    } else if (text.starts_with("REM ")) {
        // a comment
    } else if (current_ >= 0) {
        lists_[static_cast<std::size_t>(current_)].emplace_back(text == "---" ? std::string_view() : text);
    }
}

PhraseFile ReadPhraseFile(const std::filesystem::path& path) {
    PhraseFile out;
    PhraseReader reader;
    core::file_io::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        out.error = errno == ENOENT ? 0 : errno;
        return out;
    }
    char buffer[1024];
    for (;;) {
        std::size_t got = 0;
        if (int e = core::file_io::readUpTo(fd.get(), buffer, sizeof buffer, got)) {
            // The line cut short by the failure is not an entry.
            out.error = e;
            out.lists = reader.take();
            return out;
        }
        reader.feed({buffer, got});
        if (got < sizeof buffer) break;
    }
    reader.finish();
    out.lists = reader.take();
    return out;
}

PhraseLists LoadPhraseLists(core::Program& program) {
    PhraseFile file = ReadPhraseFile(program.dataDir / kPhraseFileName);
    if (file.error != 0) core::ShowFileError(program, std::string(kPhraseFileName), file.error);
    return std::move(file.lists);
}

PhraseChoice ChoosePhrase(const std::string& entry) {
    static const std::string kLineBreakEntry = sjis::lit("改行");
    if (entry == "BS") return {PhraseKey::Backspace, {}};
    if (entry == "DEL") return {PhraseKey::Delete, {}};
    if (entry == "SPC") return {PhraseKey::None, " "};
    if (entry == kLineBreakEntry) return {PhraseKey::None, "\r\n"};
    return {PhraseKey::None, entry};
}

}  // namespace editor
