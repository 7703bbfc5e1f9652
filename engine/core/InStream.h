#pragma once
// A readable byte stream.
#include "engine/core/StreamBase.h"
#include "engine/core/WString.h"

namespace vx {

class InStream : public StreamBase {
public:
    // Reads up to count bytes; fewer at the end of the stream, 0 once there.
    virtual std::uint32_t read(void* buffer, std::uint32_t count) = 0;

    // Longest text readString accepts, in bytes with the terminating NUL.
    static constexpr std::uint16_t maxStringBytes = 2048;

    // A u16 little-endian byte length L, then L bytes of UTF-16LE text holding a NUL; the target is
    // the text before the first NUL (empty for L = 0). Refuses (false, target empty) a length above
    // maxStringBytes, an odd length, a text without NUL and a stream that ends early.
    [[nodiscard]] bool readString(WString& target);
};

} // namespace vx
