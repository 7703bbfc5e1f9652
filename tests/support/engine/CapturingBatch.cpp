/*
 * Starts the engine on the recording backend, opens a frame and copies out the draws waiting in
 * its 2D or 3D batch. A take walks the draw records and the shared vertex array in step, then
 * flushes the batch.
 */
#include "tests/support/engine/CapturingBatch.h"

#include "engine/game/GraphicManager.h"
#include "engine/game/StagingTextureCache.h"

namespace vx::test {
namespace {

// Each record's share of the batch's vertices, in record order.
template <class V, class Batch>
std::vector<CapturedRecord<V>> capture(Batch& batch) {
    std::vector<CapturedRecord<V>> captured;
    const std::span<const V> vertices = batch.vertices();
    std::size_t offset = 0;
    for (const game::detail::BatchRecord& record : batch.records()) {
        // A triangle list of n primitives owns 3n vertices, another type n + 2: two triangles take
        // 6 vertices as a list and 4 as a strip.
        const std::size_t count = record.type == platform::gfx::D3DPT_TRIANGLELIST
                                      ? 3 * record.primitiveCount
                                      : record.primitiveCount + 2;
        captured.push_back({record.texture.get(), record.type, record.primitiveCount, record.blendMode,
                            std::vector<V>(vertices.begin() + offset, vertices.begin() + offset + count)});
        offset += count;
    }
    // The records above hold copies, since the span looks into the batch that is flushed here.
    batch.flush();
    return captured;
}

} // namespace

CapturingBatch::CapturingBatch(const platform::gfx::Caps& caps) : harness_(GraphicsBackend::recording) {
    // The caps have to be in place before initialize makes the device.
    harness_.recording()->caps = caps;
    harness_.initialize();
    frame_ = game::GraphicManager::instance().createGraphicDevice();
    device().clearCalls();
}

CapturingBatch::~CapturingBatch() = default;

std::vector<CapturedRecord<game::Vertex2D>> CapturingBatch::take() {
    return capture<game::Vertex2D>(graphics());
}

std::vector<CapturedRecord<game::Vertex3D>> CapturingBatch::take3D() {
    return capture<game::Vertex3D>(graphics3D());
}

std::vector<std::uint32_t> uploadedPixels(const game::Texture& texture) {
    const platform::gfx::Texture* staging =
        game::StagingTextureCache::instance().get(texture.allocatedWidth(), texture.allocatedHeight());
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < texture.usedHeight(); ++y) {
        // Rows lie allocatedWidth apart: with 5 of 8 columns used, row 2 is pixels 16 to 20.
        const auto row = staging->pixels().begin() + std::size_t{y} * texture.allocatedWidth();
        pixels.insert(pixels.end(), row, row + texture.usedWidth());
    }
    return pixels;
}

} // namespace vx::test
