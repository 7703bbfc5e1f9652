/*
 * Gathers named byte blobs in memory and lays them out as one archive. The table stores each
 * entry's size but no offset, so an entry's position follows from the sizes before it, and both
 * loops in image() have to walk entries_ in the same order. Saving builds the complete image first
 * and then writes it with a single call.
 */
#include "tools/writers/ArchiveWriter.h"

#include "engine/core/FileOutStream.h"
#include "engine/core/InStream.h"
#include "tools/writers/ByteWriter.h"

#include <cassert>
#include <limits>

namespace writers {
namespace {

// Length in bytes with the NUL, the UTF-16LE code units, the NUL.
void appendName(ByteWriter& out, std::u16string_view name) {
    // The length counts bytes and includes the terminator: "ab" gives (2 + 1) * 2 = 6.
    out.u16(static_cast<std::uint16_t>((name.size() + 1) * 2));
    for (char16_t unit : name) {
        out.u16(unit);
    }
    out.u16(0);
}

} // namespace

void ArchiveWriter::add(std::u16string_view name, std::vector<std::uint8_t> contents) {
    assert((name.size() + 1) * 2 <= vx::InStream::maxStringBytes);
    assert(name.find(u'\0') == std::u16string_view::npos);
    assert(contents.size() <= std::numeric_limits<std::uint32_t>::max());
    entries_.push_back({std::u16string(name), std::move(contents)});
}

std::vector<std::uint8_t> ArchiveWriter::image() const {
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(entries_.size()));
    for (const Entry& entry : entries_) {
        appendName(out, entry.name);
        out.u32(static_cast<std::uint32_t>(entry.contents.size()));
    }
    for (const Entry& entry : entries_) {
        out.append(entry.contents);
    }
    return out.take();
}

void ArchiveWriter::save(const vx::WString& path) const {
    const std::vector<std::uint8_t> bytes = image();
    assert(bytes.size() <= std::numeric_limits<std::uint32_t>::max());
    vx::FileOutStream file(path);
    file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.close();
}

} // namespace writers
