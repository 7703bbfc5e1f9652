#pragma once
// The engine started on the recording device with one frame's graphics object open, so that a
// test sees what its draws put into the 2D and 3D batches before they reach the device.
//
// Made once per process (the engine's singletons are): use it inside expectInFreshProcess.
#include "engine/core/SharedPtr.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Graphics3D.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <vector>

namespace vx::test {

// One draw record of a batch with the vertices it draws.
template <class V>
struct CapturedRecord {
    const game::Texture* texture = nullptr;
    std::uint32_t type = 0;
    std::uint32_t primitiveCount = 0;
    std::uint32_t blendMode = 0;
    std::vector<V> vertices;
};

class CapturingBatch : boost::noncopyable {
public:
    explicit CapturingBatch(const platform::gfx::Caps& caps = {});
    ~CapturingBatch();

    game::Graphics2D& graphics() { return frame_->graphics2D(); }
    game::Graphics3D& graphics3D() { return frame_->graphics3D(); }
    platform::gfx::RecordingDevice& device() const { return *harness_.recordingDevice(); }

    // The records waiting in the 2D batch; the batch is flushed, so the next take starts afresh.
    std::vector<CapturedRecord<game::Vertex2D>> take();
    std::vector<CapturedRecord<game::Vertex3D>> take3D();

private:
    MainLoopHarness harness_;
    SharedPtr<game::GraphicDevice> frame_;
};

// The used rectangle of a texture's last upload, read back from the staging texture of its size
// (the upload's last stop before the device).
std::vector<std::uint32_t> uploadedPixels(const game::Texture& texture);

} // namespace vx::test
