/*
 * Gives the stages shared steps for loading models, setting the 3D state, keeping an effect near
 * the camera, starting music and filling the scene. A stage passes its own data in and the helpers
 * keep no state between calls. The eye helpers read the stage's current eye position, so the
 * camera must be up to date before they run.
 */
#include "game/stages/StageScenery.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/FileModel.h"
#include "engine/game/FileTexture.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/Light.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/SoundManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/ItemObject.h"
#include "game/scene/Stage.h"
#include "game/stages/EnemyKinds.h"

#include <numbers>

namespace tesk {

TextureTable::TextureTable(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
        // A null name still takes up an entry, so the textures after it keep the index their
        // material expects.
        textures_.push_back(
            name != nullptr ? vx::SharedPtr<vx::game::Texture>(vx::makeShared<vx::game::FileTexture>(name))
                            : vx::SharedPtr<vx::game::Texture>());
    }
}

vx::SharedPtr<vx::game::FileModel> TextureTable::model(const char16_t* name) const {
    return vx::makeShared<vx::game::FileModel>(vx::WString(name), textures_.data(), textures_.size());
}

void applyStageLook(vx::game::Graphics3D& graphics, const Stage& stage, const StageLook& look) {
    stage.applyCamera(graphics);
    graphics.setProjection(std::numbers::pi_v<float> / 4, 0.0f, look.nearPlane, look.farPlane);
    graphics.addLight(vx::makeShared<vx::game::DirectionalLight>(0.25f, -2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f));
    graphics.setAmbient(0xFF606060);
    graphics.setLighting(true);
    graphics.setZEnabled(true);
    graphics.setAddressMode(platform::gfx::D3DTADDRESS_MIRROR);
    graphics.setCullMode(platform::gfx::D3DCULL_CCW);
    graphics.setFogEnabled(true);
    graphics.setFogColor(look.fogColor);
    graphics.setFogRange(look.fogStart, look.fogEnd);
}

vx::SharedPtr<vx::game::EffectPlayback> startEyeEffect(const Stage& stage, std::int32_t effect,
                                                       glm::vec3 offset) {
    // The offset is added along the world axes; it does not turn with the camera.
    const glm::vec3 at = stage.eyePosition() + offset;
    return stage.scene->createEffect(effect, at.x, at.y, at.z);
}

void followEye(vx::game::EffectPlayback& effect, const Stage& stage, glm::vec3 offset) {
    const glm::vec3 at = stage.eyePosition() + offset;
    effect.setLocation(at.x, at.y, at.z);
    effect.update();
}

void playStageMusic(const char16_t* name, std::int32_t loopPoint) {
    auto stream = vx::makeShared<vx::ArcInStream, 1>(vx::WString(name));
    vx::game::SoundManager::instance().playBGM(
        vx::makeShared<vx::game::OggDecoder, 1>(std::move(stream), loopPoint));
}

TerrainLine arenaWall(double x, std::uint8_t side) {
    TerrainLine wall{};
    wall.x1 = x;
    wall.y1 = -1000.0;
    wall.x2 = x;
    wall.y2 = 10000.0;
    // With these values a*X + b*Y + c equals x - X, which is zero at every height where X = x, so
    // they describe the same upright line as the two end points.
    wall.a = -1.0;
    wall.b = 0.0;
    wall.c = x;
    wall.friction = 1;
    wall.flags = 1;
    wall.prevLine = -1;
    wall.nextLine = -1;
    wall.side = side;
    wall.vertical = 1;
    return wall;
}

void summonBoss(GameScene& scene, StageEnemy kind, float x, float y, std::int32_t layer,
                const char16_t* music, std::int32_t loopPoint) {
    // One shared pointer serves both calls, so the heroine's target and the enemy in the scene are
    // the same object. A player must already exist here, as getPlayer() is dereferenced unchecked.
    const vx::SharedPtr<FightingCharacter> boss = makeEnemy(kind, scene, x, y, layer);
    scene.getPlayer()->setTarget(boss);
    scene.addEnemy(boss);
    playStageMusic(music, loopPoint);
}

void placeItems(GameScene& scene, std::span<const ItemRow> rows) {
    for (const ItemRow& row : rows) {
        scene.addObject(vx::makeShared<ItemObject>(scene, row.x, row.y, row.layer, row.itemId));
    }
}

} // namespace tesk
