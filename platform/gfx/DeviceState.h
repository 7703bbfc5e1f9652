#pragma once
// Everything a device call can set, with the values a new or reset device starts from.
#include "platform/gfx/Types.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <map>
#include <vector>

namespace platform::gfx {

class Texture;
class VertexBuffer;
class IndexBuffer;

constexpr std::uint32_t kStageCount = 8;

struct DeviceState {
    std::array<std::uint32_t, 256> renderStates{};
    std::array<std::array<std::uint32_t, 8>, kStageCount> samplerStates{};
    std::array<std::array<std::uint32_t, 8>, kStageCount> stageStates{};
    glm::mat4 world{1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Material material;
    std::map<std::uint32_t, Light> lights;
    std::vector<std::uint32_t> enabledLights; // in the order they were enabled
    Viewport viewport;
    std::uint32_t fvf = 0;
    // Bindings do not hold their resources; a destroyed resource unbinds itself.
    std::array<Texture*, kStageCount> textures{};
    VertexBuffer* streamSource = nullptr;
    std::uint32_t streamOffset = 0;
    std::uint32_t streamStride = 0;
    IndexBuffer* indices = nullptr;

    std::uint32_t renderState(RenderState state) const { return renderStates[state]; }
    std::uint32_t samplerState(SamplerState state) const { return samplerStates[0][state]; }
    std::uint32_t stageState(TextureStageState state) const { return stageStates[0][state]; }

    // Defaults of Direct3D 9 for a back buffer of the given parameters.
    static DeviceState defaults(const PresentParameters& parameters);
};

// Byte layout of a vertex format.
struct VertexLayout {
    bool pretransformed = false;
    std::uint32_t positionSize = 0; // floats: 3, or 4 with rhw
    std::int32_t normalOffset = -1;
    std::int32_t diffuseOffset = -1;
    std::int32_t texCoordOffset = -1;
    std::uint32_t size = 0;

    // Empty (size 0) for a format the device does not support.
    static VertexLayout of(std::uint32_t fvf);
};

} // namespace platform::gfx
