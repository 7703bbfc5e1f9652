#pragma once
// The byte-stream interface shared by file and archive streams. Positions and sizes are
// 32-bit: no stream handles 4 GB or more.
#include <boost/noncopyable.hpp>

#include <cstdint>

namespace vx {

class StreamBase : boost::noncopyable {
public:
    virtual ~StreamBase() = default;

    virtual std::uint32_t tell() const = 0;
    // origin 0: from the start (offset >= 0), 1: from the current position, 2: from the end (offset <= 0).
    // Targets outside 0 to size() are refused and leave the position where it was.
    virtual bool seek(std::int32_t offset, int origin);
    virtual bool seekAbsolute(std::uint32_t position) = 0;
    virtual void close() = 0;
    virtual std::uint32_t size() const = 0;
    virtual bool isOpen() const = 0;
};

} // namespace vx
