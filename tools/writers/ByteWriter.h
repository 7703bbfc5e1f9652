/*
 * Collects the bytes of a file in one vector, which the caller moves out with take() once
 * everything is written.
 */
#pragma once
// A growing byte buffer for little-endian file records, whatever the host order.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace writers {

class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF FF FF.
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value);
    void f64(double value);
    void append(std::span<const std::uint8_t> bytes);

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Call this last: size() and bytes() no longer describe the written data afterwards.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void little(std::uint64_t value, int count);

    std::vector<std::uint8_t> bytes_;
};

} // namespace writers
