/*
 * Reads a whole profile file into a list of lines, answers lookups from that list and writes it
 * back as one new file. load splits the bytes and makeLine classifies each line once; find then
 * walks the list for both the getters and setString, which either rebuilds one line or inserts new
 * ones. Each line keeps its raw bytes beside the decoded text: matching uses the text, serialize
 * the bytes. The free functions at the end run this cycle from scratch on every call. A failed
 * load must not be followed by save, since the document is then empty.
 */
#include "platform/sys/Ini.h"

#include "platform/sys/File.h"
#include "platform/sys/FileReplacement.h"
#include "platform/sys/Utf.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::string_view bomBytes = "\xEF\xBB\xBF";
// The line ends read, in the order that breaks a tie for the file's own; a file converted twice
// has CR CR LF.
constexpr std::string_view lineEnds[] = {"\r\n", "\n", "\r", "\r\r\n"};
constexpr std::size_t lineEndCount = std::size(lineEnds);

// Which line end text starts with; text starts with CR or LF.
std::size_t lineEndAt(std::string_view text) {
    // LF is tested first, then CR LF, then CR CR LF, and a lone CR is what remains. For CR CR CR
    // LF the first call finds a lone CR and the next one, a byte later, CR CR LF.
    if (text.starts_with('\n')) {
        return 1;
    }
    if (text.starts_with(lineEnds[0])) {
        return 0;
    }
    return text.starts_with(lineEnds[3]) ? 3 : 2;
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view trim(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char16_t lowerAscii(char16_t c) {
    // Only A to Z are folded, so names that differ in the case of an accented letter stay
    // different.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// "[name]" with blanks anywhere around the name.
std::optional<std::u16string_view> sectionName(std::u16string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != u'[') {
        return std::nullopt;
    }
    // The first ']' ends the name and what follows it is ignored: "[a] b" is section "a". "[]" is
    // a section with an empty name, while a line without ']' is no section.
    std::size_t close = line.find(u']');
    if (close == std::u16string_view::npos) {
        return std::nullopt;
    }
    // The result is a view into the caller's line, even when empty; makeLine relies on that to
    // turn it into an offset.
    return trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::u16string_view key;
    std::u16string_view value; // trimmed, quotes still on
};

// "key=value"; comments (';') and lines without '=' are no keys.
std::optional<KeyLine> keyLine(std::u16string_view line) {
    std::u16string_view trimmed = trim(line);
    // An unclosed header such as "[a=b" is refused here too, so it never counts as a key.
    if (trimmed.empty() || trimmed.front() == u';' || trimmed.front() == u'[') {
        return std::nullopt;
    }
    // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c". A line starting with
    // '=' has an empty key.
    std::size_t equals = trimmed.find(u'=');
    if (equals == std::u16string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{trim(trimmed.substr(0, equals)), trim(trimmed.substr(equals + 1))};
}

std::u16string_view unquote(std::u16string_view value) {
    // The size check keeps a lone quote, which is both first and last character, from being taken
    // for a pair. Only one matching pair goes: "'x'" in double quotes keeps its single quotes.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\'')) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Cut to bufferSize - 1 code units without leaving half a surrogate pair at the end.
std::u16string cut(std::u16string_view text, std::size_t bufferSize) {
    assert(bufferSize > 0);
    if (text.size() < bufferSize) {
        return std::u16string(text);
    }
    // One unit is kept back for the terminator that a caller's buffer would hold: with bufferSize
    // 4, "abcdef" becomes "abc". If the third unit were a high surrogate, its partner would be
    // lost, so only "ab" is returned.
    std::size_t length = bufferSize - 1;
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] < 0xDC00) {
        --length;
    }
    return std::u16string(text.substr(0, length));
}

int parseInt(std::u16string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Holding the value at 2147483648 keeps a long run of digits from overflowing 64 bits. The
        // limit is one above INT_MAX so that "-2147483648" still comes out exactly; without the
        // minus sign the check below lowers it to INT_MAX.
        if (value > std::int64_t(INT_MAX) + 1) {
            value = std::int64_t(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// Used only inside assert, so a build with NDEBUG has no caller left and would warn without the
// attribute.
[[maybe_unused]] bool hasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// Far beyond any profile file; a larger one is taken for damaged, as its lines would take many
// times its size in memory and every lookup would walk all of them.
constexpr std::size_t maxFileSize = 1 << 20;

// The error comes in by value, read before close runs, because close may overwrite errno.
std::nullopt_t failWith(int fd, int error) {
    ::close(fd);
    errno = error;
    return std::nullopt;
}

// Reads the whole file; nullopt (errno set) on an error other than a missing file.
std::optional<std::string> readAll(const std::string& path) {
    // Only a regular file: a pipe or a device could block the reader or never end.
    int fd = openNativeFileForReading(path);
    if (fd < 0) {
        // A missing file counts as an empty one, which lets load succeed and a later save create
        // it.
        return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    }
    // The size is checked before reading, so an oversized file is refused without being held in
    // memory. A size that cannot be read passes on the errno of that failure.
    if (std::optional<std::uint64_t> size = fileSize(fd); !size || *size > maxFileSize) {
        return failWith(fd, size ? EFBIG : errno);
    }
    std::string data;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read before any data arrives is no error; the read is
        // simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return failWith(fd, errno);
        }
        if (n == 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (data.size() > maxFileSize) {
            return failWith(fd, EFBIG);
        }
    }
    ::close(fd);
    return data;
}

// An existing file its user may not change: one without any write permission (which pins it also
// for a privileged user, as the read-only attribute does elsewhere), or none for this user.
bool isReadOnly(const std::string& path) {
    struct stat info {};
    // A path that cannot be examined, such as one that does not exist yet, is not read-only, so a
    // first save can create the file.
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The new content beside the target, flushed, then renamed over it (links followed, the old file's
// permissions kept). A read-only target is kept: the rename would replace it.
bool replaceFile(std::u16string_view path, std::string_view data) {
    FileReplacement replacement(path);
    if (!replacement.isOpen()) {
        errno = replacement.error();
        return false;
    }
    // The check needs the file itself: a rename depends on the permissions of the directory, not
    // on those of the file it replaces.
    if (isReadOnly(replacement.target())) {
        errno = EACCES;
        return false;
    }
    if (!replacement.write(data.data(), static_cast<std::uint32_t>(data.size())) || !replacement.commit()) {
        errno = replacement.error();
        return false;
    }
    return true;
}

} // namespace

IniFile::IniFile(std::u16string path) : path_(std::move(path)) {}

bool IniFile::load() {
    // All state is reset before the read, so a failed or repeated load leaves nothing of an
    // earlier document.
    lines_.clear();
    bom_ = false;
    lineEnd_ = lineEnds[0];
    std::optional<std::string> data = readAll(toUtf8(path_));
    if (!data) {
        return false;
    }
    std::string_view rest = *data;
    // The mark is taken off before the lines are split; otherwise it would stick to the first line
    // and a header there would not be recognised. serialize puts it back.
    if (rest.starts_with(bomBytes)) {
        bom_ = true;
        rest.remove_prefix(bomBytes.size());
    }
    // Indexed like lineEnds, as the position of the highest count selects the line end below. The
    // first maximum wins: two LF and two CR LF give CR LF, and so do all zeros.
    std::size_t counts[lineEndCount] = {};
    while (!rest.empty()) {
        std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        std::string_view ending;
        // The last line has no line end and keeps an empty ending. A file that does end in one
        // leaves rest empty, so no extra blank line is added.
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            std::size_t kind = lineEndAt(rest.substr(end));
            ++counts[kind];
            ending = lineEnds[kind];
            rest.remove_prefix(end + ending.size());
        }
        lines_.push_back(makeLine(std::string(line), std::string(ending), toUtf16(line)));
    }
    // The most common line end; CRLF for a file without any.
    lineEnd_ = lineEnds[std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts)];
    return true;
}

IniFile::Line IniFile::makeLine(std::string bytes, std::string ending, std::u16string text) {
    Line line{std::move(bytes), std::move(ending), std::move(text)};
    // The view must come from line.text, as text has been moved from. The name is stored as an
    // offset and a size because a view could dangle once the line is moved or copied: for " Name =
    // x" they are 1 and 4.
    const std::u16string_view view = line.text;
    std::optional<std::u16string_view> name;
    if ((name = sectionName(view))) {
        line.kind = LineKind::section;
    } else if (const std::optional<KeyLine> entry = keyLine(view)) {
        line.kind = LineKind::key;
        name = entry->key;
    } else {
        line.kind = trim(view).empty() ? LineKind::blank : LineKind::other;
    }
    if (name) {
        line.nameStart = static_cast<std::size_t>(name->data() - view.data());
        line.nameSize = name->size();
    }
    return line;
}

std::u16string_view IniFile::nameOf(const Line& line) {
    return std::u16string_view(line.text).substr(line.nameStart, line.nameSize);
}

IniFile::Place IniFile::find(std::u16string_view section, std::u16string_view key) const {
    Place place;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::section) {
            // The next header ends the search, so a second section of the same name further down
            // is never looked at.
            if (place.section != npos) {
                break;
            }
            if (sameName(nameOf(line), section)) {
                place.section = i;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (place.section == npos) {
            continue;
        }
        // Comments count as content but blank lines do not. With "[a]", "x=1", an empty line and
        // "[b]", sectionEnd for "a" is 2, so a new key lands before the empty line.
        if (line.kind != LineKind::blank) {
            place.sectionEnd = i + 1;
        }
        if (line.kind == LineKind::key && place.key == npos && sameName(nameOf(line), key)) {
            place.key = i;
        }
    }
    return place;
}

std::u16string IniFile::getString(std::u16string_view section, std::u16string_view key,
                                  std::u16string_view defaultValue, std::size_t bufferSize) const {
    Place place = find(section, key);
    if (place.key == npos) {
        return cut(defaultValue, bufferSize);
    }
    // keyLine has a result here: find returns only lines of kind key, a kind makeLine gives when
    // keyLine accepts the same text.
    return cut(unquote(keyLine(lines_[place.key].text)->value), bufferSize);
}

int IniFile::getInt(std::u16string_view section, std::u16string_view key, int defaultValue) const {
    // A missing key reads as an empty string, so it and an empty or merely quoted empty value all
    // give the default.
    std::u16string value = getString(section, key, u"");
    return value.empty() ? defaultValue : parseInt(value);
}

void IniFile::setString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    // A line break in any of these would split the entry into several lines at the next load. The
    // checks are gone in a build with NDEBUG, so callers must keep the rule.
    assert(!hasLineBreak(section) && !hasLineBreak(key) && !hasLineBreak(value));
    assert(key.find(u'=') == std::u16string_view::npos && section.find(u']') == std::u16string_view::npos);
    Place place = find(section, key);
    if (place.key != npos) {
        Line& line = lines_[place.key];
        // The key keeps the spelling it has in the file, but blanks around it and quotes around
        // the old value go: setting "name" to 2 turns " Name = '1'" into "Name=2".
        std::u16string text = std::u16string(nameOf(line)) + u"=" + std::u16string(value);
        // The line keeps its own line end; one without gets the file's.
        line = makeLine(toUtf8(text), line.ending.empty() ? std::string(lineEnd_) : line.ending, text);
        return;
    }
    std::u16string entry = std::u16string(key) + u"=" + std::u16string(value);
    if (place.section != npos) {
        insertLine(place.sectionEnd, std::move(entry));
        return;
    }
    std::u16string header(u"[");
    header += section;
    header += u']';
    // The header goes in first; the second call reads lines_.size() anew and so puts the entry
    // below it.
    insertLine(lines_.size(), std::move(header));
    insertLine(lines_.size(), std::move(entry));
}

void IniFile::insertLine(std::size_t at, std::u16string text) {
    // Without this, text added after an unterminated last line would run into it: "a=1" followed
    // by "b=2" would be read back as one key with value "1b=2".
    if (at > 0 && lines_[at - 1].ending.empty()) {
        lines_[at - 1].ending = lineEnd_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  makeLine(toUtf8(text), std::string(lineEnd_), text));
}

std::string IniFile::serialize() const {
    std::string out(bom_ ? bomBytes : std::string_view());
    for (const Line& line : lines_) {
        // Raw bytes are written rather than the text encoded again, since decoding replaces
        // invalid UTF-8 and would change lines nobody touched.
        out += line.bytes;
        out += line.ending;
    }
    return out;
}

bool IniFile::save() const {
    return replaceFile(path_, serialize());
}

std::u16string getPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view defaultValue, std::u16string_view path,
                                       std::size_t bufferSize) {
    IniFile file{std::u16string(path)};
    // The result can be ignored: a failed load leaves an empty document, and the lookup then gives
    // the default.
    file.load();
    return file.getString(section, key, defaultValue, bufferSize);
}

int getPrivateProfileInt(std::u16string_view section, std::u16string_view key, int defaultValue,
                         std::u16string_view path) {
    IniFile file{std::u16string(path)};
    file.load();
    return file.getInt(section, key, defaultValue);
}

bool writePrivateProfileString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value, std::u16string_view path) {
    IniFile file{std::u16string(path)};
    // Stopping here protects a file that exists but could not be read; saving would replace it
    // with just this one key.
    if (!file.load()) {
        return false;
    }
    file.setString(section, key, value);
    return file.save();
}

} // namespace platform
