/*
 * Sets up and runs the cave: the constructor loads model and map, starts the background effect,
 * hands it to an overlay object and then fills the scene from the constant tables. Afterwards
 * update moves the camera and drags the background along with it, and draw applies the look before
 * the model. The effect is shared between the stage, which places it, and the overlay object.
 */
#include "game/stages/CaveStage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"
#include "engine/game/FileModel.h"
#include "engine/game/Graphics3D.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"
#include "game/stages/EnemyKinds.h"
#include "game/stages/StageOverlay.h"
#include "game/stages/StageScenery.h"

namespace tesk {
namespace {

constexpr StageLook look{100.0f, 30000.0f, 0xFF00001F, 800.0f, 4000.0f};
constexpr glm::vec3 backgroundPlace{0.0f, -100.0f, 300.0f};
constexpr float backgroundScale = 0.7f;

using enum StageEnemy;

// Two points carry two slugs each.
constexpr SpawnRow slugRows[] = {
    {Slug, 2550, 2700, 4},  {Slug, 3150, 4900, 4}, {Slug, 2550, 2700, 4},   {Slug, 3150, 4900, 4},
    {Slug, 12400, 2800, 6}, {Slug, 15800, 800, 5}, {Slug, 14400, -4200, 2}, {Slug, 8400, -4200, 2},
};

// Placed in three passes, so every row's point carries three spawners per row.
constexpr SpawnRow repeatedRows[] = {
    {RedSlime, 6600, 800, 4}, {RedSlime, 15800, 1200, 6}, {RedSlime, 8400, -4200, 2}, {Bat, 5400, 7650, 4},
    {Bat, 5400, 7650, 4},     {Bat, 7050, 950, 4},        {Bat, 10800, 1200, 5},      {Bat, 10800, 1600, 5},
    {Bat, 12400, 2800, 6},    {Worm, 11800, 1600, 12},    {Worm, 11800, 1600, 12},    {Worm, 11800, 1600, 12},
    {Worm, 11800, 1600, 12},  {Bat, 7600, 4600, 12},      {Bat, 5200, 4600, 10},      {Bat, 5400, 4600, 7},
    {Bat, 15000, -200, 3},    {Worm, 15000, -200, 3},     {Worm, 15000, -200, 3},     {Worm, 15000, -200, 3},
    {Worm, 14400, -4000, 2},  {Bat, 8400, -4000, 2},
};
// The 22 rows become 66 spawners. Equal rows add up as well: the worm point at 11800, 1600 is
// listed four times and so carries 12 worm spawners, which is why repeated rows must not be merged
// away.
constexpr int repeatedPasses = 3;

constexpr std::int32_t oldCoin = 20;
constexpr ItemRow coinRows[] = {
    {oldCoin, 7300, -4600, 0}, {oldCoin, 3600, 3600, 14}, {oldCoin, 8000, 8200, 7},
    {oldCoin, 13800, 2200, 9}, {oldCoin, 14800, -200, 9}, {oldCoin, 18800, -200, 4},
};

} // namespace

CaveStage::CaveStage(GameScene& scene) : Stage(scene) {
    depthOriginLayer = 4;
    const TextureTable textures{u"data/stage/texture/cave.png", nullptr};
    model = textures.model(u"data/stage/cave/stage.vxm1");
    initCamera();
    loadMap(u"data/stage/cave/layer", 15);
    backgroundEffect = startEyeEffect(*this, CommonEffect::caveBack, backgroundPlace);
    backgroundEffect->setScale(backgroundScale, backgroundScale, backgroundScale);
    // The overlay object receives the playback itself, so the effect has to be started before this
    // line.
    scene.addOverlayObject(vx::makeShared<CaveDarkObject>(scene, backgroundEffect));
    placeObjects();
    playStageMusic(u"data/bgm/stage/cave.ogg", 20870);
}

CaveStage::~CaveStage() = default;

void CaveStage::placeObjects() {
    placeSpawners(*scene, slugRows);
    // Whole passes put the rows into the object list as one full round after another; a count of 3
    // in each row would instead place a row's three spawners side by side.
    for (int pass = 0; pass < repeatedPasses; ++pass) {
        placeSpawners(*scene, repeatedRows);
    }
    placeItems(*scene, coinRows);
}

void CaveStage::update() {
    // The camera moves first, so the background is placed from this update's eye and does not lag
    // one update behind.
    updateCamera();
    followEye(*backgroundEffect, *this, backgroundPlace);
}

void CaveStage::draw(vx::game::Graphics3D& graphics) {
    applyStageLook(graphics, *this, look);
    graphics.drawModel(model);
}

} // namespace tesk
