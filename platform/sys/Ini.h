#pragma once
// Profile files ("config.ini") with the semantics of the Windows profile functions, over UTF-8 text.
// Sections and keys match case-insensitively (ASCII); keys and values are UTF-16 at this interface.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One profile file in memory: read once, queried and changed, written back whole.
// Every line the program does not change is written back byte for byte. CR, LF, CR LF and CR CR LF
// all end a line; the lines written take the file's own line end.
class IniFile {
public:
    explicit IniFile(std::u16string path);

    // Reads the file; a missing file gives an empty document. False (and an empty document, errno
    // telling why) when the file exists but cannot be read, is no regular file or is larger than
    // 1 MiB: writing it back then would lose its contents.
    bool load();

    // The key's value with surrounding blanks and one pair of quotes removed, cut to bufferSize - 1
    // characters; the default (cut the same way) when the section or key is missing.
    std::u16string getString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view defaultValue, std::size_t bufferSize = 256) const;
    // Optional sign and leading decimal digits ("12abc" is 12, "abc" is 0, beyond int the nearest
    // limit); the default when the key is missing or its value empty.
    int getInt(std::u16string_view section, std::u16string_view key, int defaultValue) const;

    // Replaces the value in place, or adds the key after the last line of its section, or adds the
    // section at the end. Section, key and value hold no line break; the key holds no '='.
    void setString(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    // Writes the document to a new file of a unique name beside it, flushes it to the disk and
    // renames it over the file, so a crash or a second saver leaves one whole file, never a cut
    // one. A symbolic link is written through: the file it ends at is replaced and the link stays.
    // A read-only file is kept (EACCES): users pin their settings that way. False on failure
    // (errno tells why).
    bool save() const;

private:
    enum class LineKind : std::uint8_t { blank, section, key, other };
    struct Line {
        std::string bytes;   // as in the file, without the line end
        std::string ending;  // "\r\n", "\n", "\r", "\r\r\n", or "" for a last line without one
        std::u16string text; // bytes decoded, for matching
        // Worked out once, as every lookup walks the lines: what the line is, and the name of a
        // section header or a key as a range of text.
        LineKind kind = LineKind::blank;
        std::size_t nameStart = 0;
        std::size_t nameSize = 0;
    };
    struct Place {
        std::size_t section = npos;    // header line of the first matching section
        std::size_t key = npos;        // first matching key line inside it
        std::size_t sectionEnd = npos; // after its last non-blank line
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Line makeLine(std::string bytes, std::string ending, std::u16string text);
    static std::u16string_view nameOf(const Line& line);
    Place find(std::u16string_view section, std::u16string_view key) const;
    void insertLine(std::size_t at, std::u16string text);
    std::string serialize() const;

    std::u16string path_;
    bool bom_ = false;
    // The file's own line end, for the lines written: its most common one, CRLF for a new file.
    std::string_view lineEnd_ = "\r\n";
    std::vector<Line> lines_;
};

// GetPrivateProfileStringW: the value of one key of the file at path.
std::u16string getPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view defaultValue, std::u16string_view path,
                                       std::size_t bufferSize = 256);
// GetPrivateProfileIntW.
int getPrivateProfileInt(std::u16string_view section, std::u16string_view key, int defaultValue,
                         std::u16string_view path);
// WritePrivateProfileStringW: one key, the file created when missing. To write many keys, use one
// IniFile: load, setString for each, save.
bool writePrivateProfileString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value, std::u16string_view path);

} // namespace platform
