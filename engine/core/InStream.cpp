/*
 * Reads a length-prefixed UTF-16LE string through the virtual read, checking the length before the
 * fixed stack buffer is filled.
 */
#include "engine/core/InStream.h"

#include "engine/core/LittleEndian.h"

namespace vx {

bool InStream::readString(WString& target) {
    target.clear();
    std::uint8_t lengthBytes[2];
    if (read(lengthBytes, sizeof lengthBytes) != sizeof lengthBytes) {
        return false;
    }
    const std::uint16_t length = loadU16Le(lengthBytes);
    if (length > maxStringBytes || length % 2 != 0) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    std::uint8_t text[maxStringBytes];
    if (read(text, length) != length) {
        return false;
    }
    for (std::uint32_t at = 0; at < length; at += 2) {
        const char16_t unit = loadU16Le(text + at);
        // The whole field is already consumed, so stopping at an early NUL still leaves the stream
        // just past it.
        if (unit == u'\0') {
            return true;
        }
        target += unit;
    }
    target.clear();
    return false;
}

} // namespace vx
