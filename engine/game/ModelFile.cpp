/*
 * Checks a model held in memory and splits it into views, copying only the materials. parse walks
 * the bytes once, front to back, through a Cursor that gives out a block only if the remaining
 * bytes cover it, so a wrong count ends in an empty result instead of a read past the end.
 */
#include "engine/game/ModelFile.h"

#include "engine/core/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vx::game {
namespace {

// parse fills the materials with a single memcpy, so struct and file record must have the same
// size.
static_assert(sizeof(platform::gfx::Material) == ModelFile::materialRecordBytes);
static_assert(std::endian::native == std::endian::little, "records are copied as they are in the file");

// Takes fields off the front of the bytes; every size is checked in 64 bits, so no count read
// from the file can wrap it.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    std::optional<std::span<const std::uint8_t>> take(std::uint64_t count) {
        if (count > rest_.size()) {
            return std::nullopt;
        }
        const auto taken = rest_.first(static_cast<std::size_t>(count));
        rest_ = rest_.subspan(static_cast<std::size_t>(count));
        return taken;
    }

    std::optional<std::uint32_t> takeU32() {
        const auto bytes = take(4);
        if (!bytes) {
            return std::nullopt;
        }
        return loadU32Le(bytes->data());
    }

    bool atEnd() const { return rest_.empty(); }

private:
    std::span<const std::uint8_t> rest_;
};

// Steps by two bytes; parse passes a multiple of 6, so the last load stays inside the span.
bool indicesBelow(std::span<const std::uint8_t> indexBytes, std::uint32_t vertexCount) {
    for (std::size_t at = 0; at < indexBytes.size(); at += 2) {
        if (loadU16Le(indexBytes.data() + at) >= vertexCount) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<ModelFile> ModelFile::parse(std::span<const std::uint8_t> bytes) {
    Cursor cursor(bytes);
    ModelFile model;
    const auto vertexCount = cursor.takeU32();
    if (!vertexCount || *vertexCount == 0) {
        return std::nullopt;
    }
    // Widened before the multiplication: 119304648 vertices need 4294967328 bytes, which would
    // wrap to 32 in 32 bits and pass the size check.
    const auto vertices = cursor.take(std::uint64_t{vertexRecordBytes} * *vertexCount);
    const auto materialCount = cursor.takeU32();
    if (!vertices || !materialCount) {
        return std::nullopt;
    }
    model.vertices = *vertices;
    const auto materials = cursor.take(std::uint64_t{materialRecordBytes} * *materialCount);
    if (!materials) {
        return std::nullopt;
    }
    // Done only after the records are known to be present, so a huge count in a small file causes
    // no huge allocation.
    model.materials.resize(*materialCount);
    if (!materials->empty()) {
        std::memcpy(model.materials.data(), materials->data(), materials->size());
    }
    for (std::uint32_t i = 0; i < *materialCount; ++i) {
        const auto triangleCount = cursor.takeU32();
        const auto indices = triangleCount ? cursor.take(std::uint64_t{6} * *triangleCount) : std::nullopt;
        if (!indices || !indicesBelow(*indices, *vertexCount)) {
            return std::nullopt;
        }
        model.indices.push_back(*indices);
    }
    // Bytes left over after the last material also make the file malformed.
    if (!cursor.atEnd()) {
        return std::nullopt;
    }
    return model;
}

std::uint16_t ModelFile::index(std::size_t material, std::uint32_t i) const {
    return loadU16Le(indices[material].data() + std::size_t{i} * 2);
}

} // namespace vx::game
