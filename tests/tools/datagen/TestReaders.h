#pragma once
// Readers of the generated records, written against the byte layouts (not the generator's own
// structures), and the whole manifest generated once per test process.
#include "game/scene/StageMap.h"
#include "tools/datagen/Generator.h"
#include "tools/writers/VxhWriter.h"
#include "tools/writers/VxmWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datagen::test {

// Little-endian fields from a byte buffer; reading past the end sets failed().
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    double f64();

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool failed() const { return failed_; }

private:
    std::uint64_t little(int count);

    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// A ".vxh" file read by the game's stage map reader on its own, so the bounds are the file's.
struct LayerFile {
    tesk::StageLayerMap layer;
    writers::VxhBounds bounds;
    std::string messages; // what the reader reported on stderr
};
LayerFile readLayerFile(const std::vector<std::uint8_t>& bytes);
// The generated layer file of that name, read once.
const LayerFile& layerFileOf(const std::string& name);
// A ".vxm1" file; nothing when its size does not follow from its counts.
std::optional<writers::VxmModel> readVxm(const std::vector<std::uint8_t>& bytes);

// Every manifest entry, generated once.
const std::vector<GeneratedEntry>& generatedData();
const std::vector<std::uint8_t>& bytesOf(const std::string& name);

} // namespace datagen::test
