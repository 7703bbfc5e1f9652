#include "engine/core/ArchiveTable.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/FileInStream.h"
#include "engine/core/LittleEndian.h"

#include <string_view>

namespace vx {
namespace {

constexpr std::u16string_view assetPrefix = u"data/";
// The smallest record: an empty name's length field and the size field.
constexpr std::uint32_t minimumRecordBytes = 2 + 4;

bool readU32(InStream& stream, std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (stream.read(bytes, sizeof bytes) != sizeof bytes) {
        return false;
    }
    value = loadU32Le(bytes);
    return true;
}

// Reads the table's records; false as soon as one does not fit the file.
bool readRecords(FileInStream_& file, std::uint32_t& count, ArchiveTable::Entries& entries) {
    if (!readU32(file, count) || count > (file.size() - file.tell()) / minimumRecordBytes) {
        return false;
    }
    entries.resize(count);
    for (ArchiveEntry& entry : entries) {
        if (!file.readString(entry.name) || !readU32(file, entry.size)) {
            return false;
        }
    }
    return true;
}

// Gives each entry its offset; false when the contents run past the end of the file.
bool placeContents(ArchiveTable::Entries& entries, std::uint32_t tableEnd, std::uint32_t fileSize) {
    std::uint64_t offset = tableEnd;
    for (ArchiveEntry& entry : entries) {
        entry.offset = static_cast<std::uint32_t>(offset);
        offset += entry.size;
        if (offset > fileSize) {
            return false;
        }
    }
    return true;
}

bool matches(const ArchiveEntry& entry, const WString& name) {
    const std::u16string_view wanted = name;
    if (wanted == entry.name) {
        return true;
    }
    // Same as comparing with "data/" + entry.name, without building that string.
    return wanted.starts_with(assetPrefix) && wanted.substr(assetPrefix.size()) == entry.name;
}

} // namespace

ArchiveTable& ArchiveTable::instance() {
    static ArchiveTable table(WString(u"data.dat"));
    return table;
}

ArchiveTable::ArchiveTable(const WString& path) : path_(path) {
    FileInStream_ file;
    file.open(path);
    if (!readRecords(file, count_, entries_) || !placeContents(entries_, file.tell(), file.size())) {
        fatalError((path + u" が壊れています").c_str());
    }
    file.close();
}

ArchiveLocation ArchiveTable::find(const WString& name) const {
    for (const ArchiveEntry& entry : entries_) {
        if (matches(entry, name)) {
            return {entry.size, entry.offset};
        }
    }
    fatalError((name + u" が見つかりません").c_str());
}

} // namespace vx
