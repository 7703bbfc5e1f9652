#include "tools/writers/ArchiveWriter.h"

#include "engine/core/FileOutStream.h"
#include "engine/core/InStream.h"

#include <cassert>
#include <limits>

namespace writers {
namespace {

void appendLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Length in bytes with the NUL, the UTF-16LE code units, the NUL.
void appendName(std::vector<std::uint8_t>& out, std::u16string_view name) {
    appendLe(out, static_cast<std::uint32_t>((name.size() + 1) * 2), 2);
    for (char16_t unit : name) {
        appendLe(out, unit, 2);
    }
    appendLe(out, 0, 2);
}

} // namespace

void ArchiveWriter::add(std::u16string_view name, std::vector<std::uint8_t> contents) {
    assert((name.size() + 1) * 2 <= vx::InStream::maxStringBytes);
    assert(name.find(u'\0') == std::u16string_view::npos);
    assert(contents.size() <= std::numeric_limits<std::uint32_t>::max());
    entries_.push_back({std::u16string(name), std::move(contents)});
}

std::vector<std::uint8_t> ArchiveWriter::image() const {
    std::vector<std::uint8_t> out;
    appendLe(out, static_cast<std::uint32_t>(entries_.size()), 4);
    for (const Entry& entry : entries_) {
        appendName(out, entry.name);
        appendLe(out, static_cast<std::uint32_t>(entry.contents.size()), 4);
    }
    for (const Entry& entry : entries_) {
        out.insert(out.end(), entry.contents.begin(), entry.contents.end());
    }
    return out;
}

void ArchiveWriter::save(const vx::WString& path) const {
    const std::vector<std::uint8_t> bytes = image();
    assert(bytes.size() <= std::numeric_limits<std::uint32_t>::max());
    vx::FileOutStream file(path);
    file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.close();
}

} // namespace writers
