#pragma once
// What the stages share beyond the camera: their texture tables and models, their music, the 3D
// states of their draw, the walls they add to their layer files, and the rows of items they place.
#include "engine/core/SharedPtr.h"
#include "game/scene/TerrainLine.h"
#include "game/stages/EnemySpawner.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace vx::game {
class EffectPlayback;
class FileModel;
class Graphics3D;
class Texture;
} // namespace vx::game

namespace tesk {

class GameScene;
class Stage;

// Textures of a stage's models, in material order; a null name is an untextured entry.
class TextureTable {
public:
    explicit TextureTable(std::initializer_list<const char16_t*> names);

    // A model read with this table (at most as many materials as the table has entries).
    vx::SharedPtr<vx::game::FileModel> model(const char16_t* name) const;

private:
    std::vector<vx::SharedPtr<vx::game::Texture>> textures_;
};

// The look of a stage's draw: projection planes and fog.
struct StageLook {
    float nearPlane;
    float farPlane;
    std::uint32_t fogColor;
    float fogStart;
    float fogEnd;
};

// Camera, projection, sun (0.25, -2, 1), ambient 0xFF606060, lighting, depth test, mirrored
// texture addressing, counter-clockwise culling and the fog of the look.
void applyStageLook(vx::game::Graphics3D& graphics, const Stage& stage, const StageLook& look);

// A common effect that keeps its place relative to the stage's eye point: started at eye + offset,
// then moved there and advanced once per frame by followEye.
vx::SharedPtr<vx::game::EffectPlayback> startEyeEffect(const Stage& stage, std::int32_t effect,
                                                       glm::vec3 offset);
void followEye(vx::game::EffectPlayback& effect, const Stage& stage, glm::vec3 offset);
// Where the base and the grassland start their camera light, and where it then follows the eye.
constexpr glm::vec3 sunLightStart{0.0f, 0.0f, 1000.0f};
constexpr glm::vec3 sunLightPlace{100.0f, -100.0f, 1000.0f};

// The music of a stage from its archive name, looping back to loopPoint milliseconds.
void playStageMusic(const char16_t* name, std::int32_t loopPoint);

// A wall the stages add to a layer from y -1000 to 10000: it cannot be wall-jumped (friction 1)
// and carries the marked-wall flag. Side 1 stops leftward motion, side 0 rightward motion.
TerrainLine arenaWall(double x, std::uint8_t side);

// A boss made at (x, y) on the layer, the current heroine's target, with its own music.
void summonBoss(GameScene& scene, StageEnemy kind, float x, float y, std::int32_t layer,
                const char16_t* music, std::int32_t loopPoint);

struct ItemRow {
    std::int32_t itemId;
    float x, y;
    std::int32_t layer;
};

// An item pickup per row, into the scene's object list in row order.
void placeItems(GameScene& scene, std::span<const ItemRow> rows);

} // namespace tesk
