// The engine's PNG decoder over any file, into a texture on the recording device, then again as a
// device reset decodes it.
#include "engine/game/PngTexture.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/Guarded.h"
#include "tests/fuzz/support/MemoryInStream.h"
#include "tests/fuzz/support/engine/RecordingGraphics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

using vx::fuzz::check;

// As libpng's own fuzzer does, pictures whose header asks for more are left out: the staging
// cache keeps textures of up to 16 sizes, which the fuzzer's memory limit could not hold.
constexpr std::uint64_t maxPixels = 2048 * 2048;

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

// The size the first chunk states when it is the header, as a well-formed file has it.
std::uint64_t statedPixels(std::span<const std::uint8_t> file) {
    constexpr std::size_t widthAt = 8 + 4 + 4;
    if (file.size() < widthAt + 8) {
        return 0;
    }
    return std::uint64_t{bigEndian(file.data() + widthAt)} * bigEndian(file.data() + widthAt + 4);
}

// Mutations rarely keep a chunk's CRC right, and libpng refuses a chunk whose CRC is wrong: every
// chunk gets its right CRC, so the fuzzer reaches what lies behind the checks.
std::vector<std::uint8_t> withRightCrcs(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> fixed(file.begin(), file.end());
    std::size_t at = 8;
    while (at + 12 <= fixed.size()) {
        const std::uint64_t length = bigEndian(fixed.data() + at);
        if (length > fixed.size() - at - 12) {
            break;
        }
        const auto typeAndData = static_cast<uInt>(4 + length);
        const auto crc = static_cast<std::uint32_t>(crc32(0, fixed.data() + at + 4, typeAndData));
        std::uint8_t* stored = fixed.data() + at + 4 + typeAndData;
        for (int i = 0; i < 4; ++i) {
            stored[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return fixed;
}

class MemoryPngTexture final : public vx::game::PngTexture {
public:
    explicit MemoryPngTexture(std::span<const std::uint8_t> file) : file_(file) {}
    ~MemoryPngTexture() = default;

protected:
    std::unique_ptr<vx::InStream> openStream() override {
        return std::make_unique<vx::fuzz::MemoryInStream>(file_);
    }
    std::string sourceName() const override { return "fuzz input"; }

private:
    std::span<const std::uint8_t> file_;
};

void decodeTwice(std::span<const std::uint8_t> file) {
    MemoryPngTexture texture(file);
    vx::fuzz::MemoryInStream stream(file);
    texture.decode(stream);
    const std::uint32_t width = texture.usedWidth();
    const std::uint32_t height = texture.usedHeight();
    check(std::uint64_t{width} * height <= maxPixels, "a picture is no larger than its header says");
    check((width == 0) == (height == 0), "a picture has both sides or none");
    check(texture.hasPicture() == (texture.deviceTexture() != nullptr), "a decoded picture is on the device");
    texture.onLost();
    texture.onReset();
    check(texture.usedWidth() == width && texture.usedHeight() == height, "a reset decodes the same picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::gfx::RecordingDevice& device = vx::fuzz::recordingDevice();
    const std::span<const std::uint8_t> file(data, size);
    if (statedPixels(file) > maxPixels) {
        return 0;
    }
    const std::vector<std::uint8_t> fixed = withRightCrcs(file);
    vx::fuzz::guarded([&] { decodeTwice(fixed); });
    device.clearCalls();
    return 0;
}
