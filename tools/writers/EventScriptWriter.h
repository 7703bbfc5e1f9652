#pragma once
// Event scripts "data/event/evNNN.txt": the byte-order mark FF FE, then the text as raw UTF-16LE
// code units. Lines end with U+000A alone; "\n\n" ends a page; commands are "[name,arg,...]".
#include <cstdint>
#include <string_view>
#include <vector>

namespace writers {

class EventScriptWriter {
public:
    // The text must hold no carriage return: the reader shows U+000D as a glyph.
    static std::vector<std::uint8_t> write(std::u16string_view text);
};

} // namespace writers
