#pragma once
// An input stream over bytes held by the caller, so a harness can feed a reader without a file.
#include "engine/core/InStream.h"

#include <cstdint>
#include <span>

namespace vx::fuzz {

class MemoryInStream final : public InStream {
public:
    // The bytes must outlive the stream; streams are 32-bit, so longer inputs are cut.
    explicit MemoryInStream(std::span<const std::uint8_t> bytes);

    std::uint32_t read(void* buffer, std::uint32_t count) override;
    std::uint32_t tell() const override { return position_; }
    bool seekAbsolute(std::uint32_t position) override;
    void close() override;
    std::uint32_t size() const override { return size_; }
    bool isOpen() const override { return open_; }

private:
    const std::uint8_t* bytes_;
    std::uint32_t size_;
    std::uint32_t position_ = 0;
    bool open_ = true;
};

} // namespace vx::fuzz
