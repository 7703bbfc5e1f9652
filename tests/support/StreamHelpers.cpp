/*
 * Converts between the engine's strings and streams and the standard ones.
 */
#include "tests/support/StreamHelpers.h"

namespace vx::test {

std::u16string wide(const WString& text) {
    return std::u16string(text.begin(), text.end());
}

WString toWString(std::u16string_view text) {
    return WString(text.begin(), text.end());
}

std::string readText(InStream& stream, std::uint32_t count) {
    std::string out(count, '\0');
    // Cuts the buffer to the bytes actually read when the stream ends early.
    out.resize(stream.read(out.data(), count));
    return out;
}

} // namespace vx::test
