/*
 * Builds the woods from constant tables and runs them frame by frame. The constructor loads models
 * and map, starts the fog at the camera's eye, and places items, events and spawners, some of them
 * depending on the scene's progress flags. Each update moves the camera, then the fog that follows
 * it, then the countdown that summons the boss. Draw sets the 3D state first and then draws the
 * models and the fog with it.
 */
#include "game/stages/WoodsStage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileModel.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/stages/EnemyKinds.h"
#include "game/stages/EventObject.h"
#include "game/stages/StageScenery.h"
#include "game/ui/EventPanel.h"

#include <string>

namespace tesk {
namespace {

// The fog range ends at 24000, short of the far plane at 30000, so geometry has faded into the fog
// before the plane cuts it off.
constexpr StageLook look{100.0f, 30000.0f, 0xFF3F7FFF, 3200.0f, 24000.0f};
constexpr glm::vec3 fogPlace{0.0f, 0.0f, 1000.0f};
// Lies 100 short of bossLine. The wall stops leftward motion, so the heroine can walk in from the
// left but not back out.
constexpr double arenaWallX = 28900.0;
constexpr std::int32_t openingEvent = 7;
constexpr std::int32_t bossEvent = 8;
constexpr std::size_t openedFlag = 0;
constexpr std::size_t bossBeatenFlag = 1;

constexpr ItemRow itemRows[] = {
    {16, 14300, 5600, 6}, {5, 7200, 6400, 8},   {11, -4700, 2800, 5}, {12, 14700, 600, 6},
    {13, 18000, 2400, 3}, {14, 14100, 6400, 1}, {4, 900, 500, 7},
};

using enum StageEnemy;

// Columns are kind, x, y, layer and, where given, the number on that point.
constexpr SpawnRow spawnRows[] = {
    // Birds, three on each point.
    {Bird, 2800, 500, 2, 3},
    {Bird, 16900, 3150, 2, 3},
    {Bird, 16900, 3600, 0, 3},
    {Bird, 2700, 2700, 4, 3},
    {Bird, 3950, 4450, 6, 3},
    {Bird, 3950, 5400, 8, 3},
    {Bird, 8100, 6600, 6, 3},
    {Bird, 19400, 6600, 6, 3},
    // Green slimes; (17000, 1000) on layer 4 comes twice.
    {GreenSlime, 2800, 500, 2},
    {GreenSlime, 4400, 500, 2},
    {GreenSlime, 4400, 500, 4},
    {GreenSlime, 3500, 2800, 6},
    {GreenSlime, 5100, 3200, 6},
    {GreenSlime, 3500, 4650, 6},
    {GreenSlime, 5100, 4650, 6},
    {GreenSlime, 3500, 4050, 8},
    {GreenSlime, 5100, 3550, 8},
    {GreenSlime, 3500, 5650, 8},
    {GreenSlime, 5100, 5150, 8},
    {GreenSlime, 200, 3600, 5},
    {GreenSlime, -3000, 3600, 5},
    {GreenSlime, -1200, 3600, 5},
    {GreenSlime, 2200, 3600, 4},
    {GreenSlime, 3000, 3600, 4},
    {GreenSlime, 7000, 1000, 4},
    {GreenSlime, 8000, 1000, 4},
    {GreenSlime, 9400, 1000, 3},
    {GreenSlime, 10400, 1000, 3},
    {GreenSlime, 12400, 3000, 3},
    {GreenSlime, 13800, 3000, 3},
    {GreenSlime, 17000, 3000, 4},
    {GreenSlime, 17000, 1000, 4},
    {GreenSlime, 16200, 1000, 4},
    {GreenSlime, 17800, 1000, 4},
    {GreenSlime, 17000, 1000, 4},
    {GreenSlime, 12000, 1400, 6},
    {GreenSlime, 13400, 1400, 6},
    {GreenSlime, 14400, 1400, 6},
    {GreenSlime, 15800, 1400, 6},
    // Worms, twelve on each point.
    {Worm, 25100, 2800, 6, 12},
    {Worm, 20500, 2800, 6, 12},
    {Worm, 4100, 1600, 7, 12},
    {Worm, 1900, 1600, 7, 12},
    {Worm, 6300, 1600, 7, 12},
};

vx::WString modelName(int fileNumber) {
    vx::WString name(u"data/stage/woods/layer");
    for (char digit : std::to_string(fileNumber)) {
        name += static_cast<char16_t>(digit);
    }
    return name + u".vxm1";
}

} // namespace

WoodsStage::WoodsStage(GameScene& scene) : Stage(scene) {
    // The order of these steps matters: the fog is placed from the eye position, so the camera is
    // set up first, and the arena wall is appended to a layer of the map, so the map is loaded
    // before it.
    depthOriginLayer = 3;
    loadModels();
    initCamera();
    fogEffect = startEyeEffect(*this, CommonEffect::backFog, fogPlace);
    loadMap(u"data/stage/woods/layer", 9);
    map.layers[arenaLayer].lines.push_back(arenaWall(arenaWallX, 1));
    placeObjects();
    playStageMusic(u"data/bgm/stage/woods.ogg", 14440);
}

WoodsStage::~WoodsStage() = default;

void WoodsStage::loadModels() {
    // The fourth entry is deliberately empty: it keeps tree.png at index 4 and the other trees at
    // 5 to 7.
    const TextureTable textures{u"data/stage/texture/wood1.png", u"data/stage/texture/wood2.png",
                                u"data/stage/texture/grass.png", nullptr,
                                u"data/stage/texture/tree.png",  u"data/stage/texture/tree2.png",
                                u"data/stage/texture/tree3.png", u"data/stage/texture/tree4.png"};
    for (std::size_t k = 0; k < layerModels.size(); ++k) {
        layerModels[k] = textures.model(modelName(static_cast<int>(k) + 1).c_str());
    }
    backgroundModel = textures.model(u"data/stage/woods/bg.vxm1");
    treeModel = textures.model(u"data/stage/woods/tree.vxm1");
}

void WoodsStage::placeObjects() {
    placeItems(*scene, itemRows);
    // Once the boss is beaten the event before her is no longer placed, though she herself still
    // comes; see countDownToBoss.
    if (!scene->progressFlags.test(bossBeatenFlag)) {
        scene->addObject(vx::makeShared<EventObject>(*scene, bossEvent, 29000, 31000, arenaLayer));
    }
    if (!scene->progressFlags.test(openedFlag)) {
        vx::game::Window::instance().addChild(vx::makeShared<EventPanel>(openingEvent, *scene));
        // Set as soon as the panel is added, so the next stage built with these flags skips the
        // opening.
        scene->progressFlags.set(openedFlag);
    }
    placeSpawners(*scene, spawnRows);
}

void WoodsStage::update() {
    // The camera moves first because followEye reads the eye position; the other way round the fog
    // would trail one frame behind.
    updateCamera();
    followEye(*fogEffect, *this, fogPlace);
    countDownToBoss();
}

void WoodsStage::countDownToBoss() {
    // The start value -1 lets this run once. The count is lowered in the same call: 60 becomes 59
    // at once and reaches 0 on the 59th update after that, while 1 reaches 0 immediately, so a
    // boss beaten before appears without a wait. At 0 neither condition holds again, so no second
    // boss is made.
    if (bossCountdown < 0 && scene->getPlayer()->x > bossLine) {
        bossCountdown = scene->progressFlags.test(bossBeatenFlag) ? 1 : 60;
    }
    if (bossCountdown > 0 && --bossCountdown == 0) {
        summonBoss(*scene, Alraune, 29800.0f, 1950.0f, arenaLayer, u"data/bgm/talmeno/hakugin.ogg", 0);
    }
}

std::int32_t WoodsStage::lastDrawnModel(std::int32_t heroineLayer) {
    // Layer 6 gives 4, so files 1 to 5 are drawn; layer 1 gives 9, which is cut to 8, the last
    // entry. A layer above 10 gives a negative number that turns huge as unsigned, so it also ends
    // at 8 and the index stays inside layerModels.
    const auto k = static_cast<std::uint32_t>(10 - heroineLayer);
    return k >= 8u ? 8 : static_cast<std::int32_t>(k);
}

void WoodsStage::draw(vx::game::Graphics3D& graphics) {
    applyStageLook(graphics, *this, look);
    const std::int32_t last = lastDrawnModel(scene->getPlayer()->layer);
    for (std::int32_t k = 0; k <= last; ++k) {
        graphics.drawModel(layerModels[static_cast<std::size_t>(k)]);
    }
    graphics.drawModel(backgroundModel);
    graphics.drawModel(treeModel);
    drawPlayback(graphics, fogEffect);
}

} // namespace tesk
