/*
 * Takes values apart by shifting, lowest byte first, with floating-point numbers going through
 * their bit patterns.
 */
#include "tools/writers/ByteWriter.h"

#include <bit>

namespace writers {

// Writes the low count bytes, so 0x1234 with count 2 becomes 34 12; count must not exceed 8.
void ByteWriter::little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::u16(std::uint16_t value) {
    little(value, 2);
}

void ByteWriter::u32(std::uint32_t value) {
    little(value, 4);
}

void ByteWriter::f32(float value) {
    little(std::bit_cast<std::uint32_t>(value), 4);
}

void ByteWriter::f64(double value) {
    little(std::bit_cast<std::uint64_t>(value), 8);
}

void ByteWriter::append(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

} // namespace writers
