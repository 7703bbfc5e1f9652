#pragma once
// A writable byte stream.
#include "engine/core/StreamBase.h"

namespace vx {

class OutStream : public StreamBase {
public:
    virtual void write(const void* buffer, std::uint32_t count) = 0;
};

} // namespace vx
