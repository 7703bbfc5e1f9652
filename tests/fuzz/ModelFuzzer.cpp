// ".vxm1" model loading over any file into buffers on the recording device; then a draw, and a
// device reset that reads the file again.
#include "engine/game/GraphicManager.h"
#include "engine/game/Model.h"
#include "engine/game/ModelFile.h"
#include "engine/game/Vertex3D.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/Guarded.h"
#include "tests/fuzz/support/MemoryInStream.h"
#include "tests/fuzz/support/engine/RecordingGraphics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

using vx::fuzz::check;

// Untextured materials; a file with more materials than this is refused as corrupt.
constexpr std::size_t textureCount = 8;

// The base constructor gets a stream of its own, since a virtual call made there would not reach
// openStream below and file_ is not yet set. That temporary stream is gone once the base is built,
// so later reads need openStream.
class MemoryModel final : public vx::game::Model {
public:
    MemoryModel(std::span<const std::uint8_t> file, const vx::SharedPtr<vx::game::Texture>* textures)
        : Model(*std::make_unique<vx::fuzz::MemoryInStream>(file), textures, textureCount, u"fuzz.vxm1"),
          file_(file) {}
    ~MemoryModel() = default;

protected:
    // Gives a new stream over the whole file on each call, so a reload starts at the first byte
    // again.
    std::unique_ptr<vx::InStream> openStream() override {
        return std::make_unique<vx::fuzz::MemoryInStream>(file_);
    }

private:
    // A view, not a copy: the input bytes must outlive the model.
    std::span<const std::uint8_t> file_;
};

void loadDrawReset(std::span<const std::uint8_t> file, platform::gfx::RecordingDevice& device) {
    const std::array<vx::SharedPtr<vx::game::Texture>, textureCount> textures;
    MemoryModel model(file, textures.data());
    // Parses the same bytes a second time, apart from the model. Getting here means the
    // constructor took the file, so parse must take it too and agree on the counts.
    const std::optional<vx::game::ModelFile> layout = vx::game::ModelFile::parse(file);
    check(layout && model.vertexCount() == layout->vertexCount() &&
              model.materialCount() == layout->materials.size(),
          "a loaded model is the layout of its file");
    vx::game::GraphicManager& graphics = vx::game::GraphicManager::instance();
    graphics.beginScene();
    device.setFVF(vx::game::Vertex3D::fvf);
    model.draw(graphics);
    graphics.endScene();
    // The order is that of a device reset: the buffers are given up first, then built again
    // through openStream.
    model.onLost();
    model.onReset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::gfx::RecordingDevice& device = vx::fuzz::recordingDevice();
    vx::fuzz::guarded([&] { loadDrawReset({data, size}, device); });
    // Stands outside the guarded call, so the recorded calls are dropped for a refused file as
    // well.
    device.clearCalls();
    return 0;
}
