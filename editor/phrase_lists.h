// The two phrase lists of the editor, read from the phrase file the user writes by hand
// ("FUSENBAN.TXT" in the current directory, Shift-JIS, one entry a line), and what choosing an
// entry does. No widget: the editor fills its list boxes from this.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Program;
}

namespace editor {

inline constexpr std::string_view kPhraseFileName = "FUSENBAN.TXT";
inline constexpr int kPhraseLists = 2;
// The most a phrase file may hold: some ten thousand times a real one, and a bound on what a
// file put in its place can make the editor take into memory.
inline constexpr std::size_t kPhraseFileLimit = std::size_t{4} << 20;  // 0 down the left edge, 1 under the swatches

using PhraseLists = std::array<std::vector<std::string>, kPhraseLists>;  // Shift-JIS entries

// Reads the file's lines as they arrive: "[LIST0]" and "[LIST1]" choose the list that the
// following entries go to, empty lines and lines starting "REM " are skipped, "---" is an empty
// entry (a separator), any other line is an entry; entries before the first list line are dropped.
// Lines end in CR LF, or in a bare LF; the last line needs no line end.
class PhraseReader {
public:
    void feed(std::string_view bytes);
    // The end of the file: a last line without its line end counts.
    void finish();
    const PhraseLists& lists() const { return lists_; }
    PhraseLists take() { return std::move(lists_); }

private:
    void line(std::string_view text);

    PhraseLists lists_;
    std::string pending_;  // the line read so far
    int current_ = -1;     // the list entries go to; -1 none yet
};

struct PhraseFile {
    PhraseLists lists;
    int error = 0;  // errno of the call that failed; 0 when read whole or when there is no file
    // A file in UTF-8: the numbers (from 1) of its lines that hold a character Shift-JIS cannot
    // hold, which are left out.
    std::vector<int> unholdableLines;
};

// The bytes of a phrase file as the Shift-JIS lines the reader takes: a Shift-JIS file as it is;
// a file in UTF-8 (sjis::detectEncoding: its byte-order mark, or the reading that is Japanese
// text) converted line by line, a line Shift-JIS cannot hold left empty and its number (from 1)
// added to `unholdable`.
std::string PhraseFileText(std::string bytes, std::vector<int>& unholdable);

// The lists of a phrase file. A missing file gives empty lists and no error; a failure while
// opening or reading keeps the entries of the lines read before it. Only a regular file is read:
// anything else gives EISDIR or EINVAL, a file beyond kPhraseFileLimit EFBIG, and empty lists. The file is Shift-JIS,
// or UTF-8 as an editor of today saves it (PhraseFileText).
PhraseFile ReadPhraseFile(const std::filesystem::path& path);

// The lists of the phrase file in the program's current directory; a failure is shown as
// "I/O Error (n) FUSENBAN.TXT" (a file refused for what it is, with its reason) and what was read
// before it is kept; lines left out of a UTF-8
// file are named in a message.
PhraseLists LoadPhraseLists(core::Program& program);

// What choosing an entry does to the memo text.
enum class PhraseKey {
    None,       // insert `text` at the caret, replacing the selection
    Backspace,  // "BS": the text box gets one Backspace key press
    Delete,     // "DEL": one Delete key press
};

struct PhraseChoice {
    PhraseKey key = PhraseKey::None;
    std::string text;  // Shift-JIS: " " for "SPC", CR LF for "改行", otherwise the entry itself
    friend bool operator==(const PhraseChoice&, const PhraseChoice&) = default;
};

PhraseChoice ChoosePhrase(const std::string& entry);

}  // namespace editor
