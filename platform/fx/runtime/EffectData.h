#pragma once
// An effect as its file describes it (the format: platform/fx/EffectFormat.md), with the bounds
// the parser enforces; they also bound the runtime's work per instance.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fx {

enum class EmitterShape {
    sprite,
    ribbon,
    ring,
};

// The file's names of the shapes, in the order of EmitterShape.
constexpr std::array<std::string_view, 3> emitterShapeNames = {"sprite", "ribbon", "ring"};

struct EmitterData {
    EmitterShape shape = EmitterShape::sprite;
    std::string texture; // UTF-8, relative to the effect's folder; empty draws untextured
    std::int32_t blend = 0;
    std::int32_t firstFrame = 0;
    std::int32_t lastFrame = 0; // -1: the window never closes
    std::int32_t burst = 0;
    float rate = 0.0f;
    float lifeMin = 30.0f;
    float lifeMax = 30.0f;
    glm::vec3 position{0.0f};
    glm::vec3 positionSpread{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 velocitySpread{0.0f};
    glm::vec3 acceleration{0.0f};
    float sizeStart = 16.0f;
    float sizeEnd = 16.0f;
    float spinMin = 0.0f; // degrees per frame
    float spinMax = 0.0f;
    std::uint32_t colorStart = 0xFFFFFFFFu; // ARGB
    std::uint32_t colorEnd = 0xFFFFFFFFu;
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    std::int32_t framesPerCell = 1;
    std::int32_t ringSegments = 16;
    float ringInner = 0.5f;

    bool windowOpen() const { return lastFrame < 0; }
};

struct EffectData {
    bool loop = false;
    std::vector<EmitterData> emitters;
};

namespace limits {
constexpr std::size_t fileBytes = 65536;
constexpr std::size_t emitters = 16;
constexpr std::size_t textureName = 200;
constexpr std::int32_t frame = 36000;
constexpr std::int32_t burst = 1000;
constexpr float rate = 100.0f;
constexpr float life = 36000.0f;
constexpr float coordinate = 100000.0f;
constexpr float size = 10000.0f;
constexpr float spin = 3600.0f;
constexpr std::int32_t flipbookSide = 64;
constexpr std::int32_t framesPerCell = 3600;
constexpr std::int32_t ringSegments = 64;
// Live particles of one emitter of one instance; emission beyond is dropped.
constexpr std::size_t particles = 1000;
} // namespace limits

} // namespace platform::fx
