/*
 * Puts a byte-order mark before the text and copies each code unit unchanged, so surrogate pairs
 * stay two units.
 */
#include "tools/writers/EventScriptWriter.h"

#include "tools/writers/ByteWriter.h"

#include <cassert>

namespace writers {

std::vector<std::uint8_t> EventScriptWriter::write(std::u16string_view text) {
    assert(text.find(u'\r') == std::u16string_view::npos);
    ByteWriter out;
    out.u16(0xFEFF);
    for (char16_t unit : text) {
        out.u16(unit);
    }
    return out.take();
}

} // namespace writers
