// Profile files ("name=value" lines under "[section]" headers) read and written the way the
// Windows profile calls treat them, on raw bytes: values are Shift-JIS, and a file may hold any
// bytes, which are kept as they are.
//
// Reading:
// - section and key names match without regard to the case of ASCII letters; the first section
//   of a name is the one used, and in it the first line of the key;
// - blanks around section names, keys and values are ignored (tab, LF, VT, FF, CR, ^Z and blank,
//   the set the profile call trims); a value enclosed in a matching pair of double quotes loses
//   them;
// - a section name runs from "[" to the last "]" of its line;
// - lines end in CR LF, LF or CR alone; lines starting with ';' and lines without '=' are no keys;
// - a zero byte in a value ends it (the value is written so, too);
// - a file that starts with the UTF-8 byte-order mark and is UTF-8 throughout is read as UTF-8:
//   names and values are converted from and to Shift-JIS, and a character Shift-JIS cannot hold
//   reads as "?". Any other file is Shift-JIS, a mark in front of it skipped;
// - a missing file, section or key gives the default.
// Writing replaces the key's line, adds a missing key at the end of its section (before the blank
// lines that close it) and a missing section at the end of the file, right after its last line;
// every other line is kept byte for byte and in its order, and so is a byte-order mark (a UTF-8
// file stays UTF-8). Setting a key to the value it reads already keeps its line as it is. Lines are
// written with CR LF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ProfileFile {
public:
    ProfileFile() = default;
    static ProfileFile parse(std::string_view bytes);

    // The value as the profile calls read it (trimmed, quotes removed), or nothing for a missing
    // section or key.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Like GetPrivateProfileString: the value or the default, cut to bufferSize - 1 bytes (a
    // double-byte character that would be cut in half is left out whole).
    std::string text(std::string_view section, std::string_view key, std::string_view def,
                     std::size_t bufferSize) const;

    // Like GetPrivateProfileInt: an empty or missing value gives the default; otherwise the
    // number at the start of the value (blanks, then an optional sign, then decimal digits), 0
    // when it has none, so "12abc" reads 12 and "abc" reads 0. The result is 16-bit: larger
    // numbers keep their low 16 bits.
    std::int16_t integer(std::string_view section, std::string_view key, std::int16_t def) const;

    // Sets the key to the value (a line break or zero byte in it ends it, since a profile line
    // cannot hold one). A value with blanks at its ends or quotes around it is written in quotes,
    // so that every value reads back as it was set.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file, every line ending in CR LF.
    std::string bytes() const;

    // Whether a section of that name is there.
    bool hasSection(std::string_view section) const { return findSection(section).has_value(); }
    // Whether the file holds nothing but blank lines.
    bool empty() const;
    // Whether every line that is not blank is a section header, a comment or a key: the file is
    // a profile file, and no other kind of text file.
    bool onlySectionsKeysAndComments() const;

private:
    // Where the lines of the first section of that name lie: [header, end).
    struct Span {
        std::size_t header, end;
    };
    std::optional<Span> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Span& span, std::string_view key) const;
    // A Shift-JIS name or value as the file holds it.
    std::string fileForm(std::string_view text) const;

    std::vector<std::string> lines_;  // without their line ends, as the file holds them
    bool byteOrderMark_ = false;      // the file started with the UTF-8 mark
    bool utf8_ = false;               // ... and is UTF-8 throughout
};

// The most a profile file may hold: far beyond any real settings file, and a bound on what a file
// put in its place (or a link to something else) can make the program take into memory.
inline constexpr std::size_t kProfileFileLimit = std::size_t{1} << 20;

// The bytes of a profile file: 0, or the errno of the failure (ENOENT for a missing file, EISDIR
// or EINVAL for something that is no regular file, EFBIG beyond kProfileFileLimit). Every read and
// write of a profile file starts here; a file that cannot be read is never written.
int ReadProfileBytes(const std::filesystem::path& path, std::string& bytes);

// Writes a whole file through a temporary file in the same folder ("<name>.tmp", one per file:
// the next write takes over what a write that died left), flushed to the disk and then renamed
// over the old one, so that a crash leaves either the old or the new file, never a cut one. A
// symbolic link is written through and stays a link. False when anything fails, and for a file
// this user may not write (a read-only file); the old file is then untouched.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// GetPrivateProfileString / GetPrivateProfileInt / WritePrivateProfileString on a file.
std::string ProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view def, std::size_t bufferSize);
std::int16_t ProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::int16_t def);
// Creates the file and the section when missing. False when the file could not be written, or
// when it exists but cannot be read (writing it then would lose its other lines).
bool WriteProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value);

}  // namespace core
