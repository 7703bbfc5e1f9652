/*
 * Builds and runs the grassland. The constructor loads the models and the map, sets up the camera
 * and then places spawners, the story trigger, the item, the tutorial pages and the sunlight, all
 * from constants. From then on update keeps the light with the camera, and draw renders the models
 * in a fixed order with the clouds last.
 */
#include "game/stages/GrassyStage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileModel.h"
#include "engine/game/Graphics3D.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"
#include "game/stages/EnemyKinds.h"
#include "game/stages/EventObject.h"
#include "game/stages/StageOverlay.h"
#include "game/stages/StageScenery.h"
#include "game/stages/TutorialMessage.h"

namespace tesk {
namespace {

constexpr StageLook look{100.0f, 10000.0f, 0xFFBBE9FF, 3000.0f, 9000.0f};

// Each row places one spawner, the default count, so a point written twice holds two slimes at a
// time; the rows at 8700 and 8900 stand alone.
constexpr SpawnRow slimeRows[] = {
    {StageEnemy::GreenSlime, 8700, 500, 1},  {StageEnemy::GreenSlime, 8900, 500, 1},
    {StageEnemy::GreenSlime, 10800, 500, 0}, {StageEnemy::GreenSlime, 10800, 500, 0},
    {StageEnemy::GreenSlime, 11000, 500, 0}, {StageEnemy::GreenSlime, 11000, 500, 0},
    {StageEnemy::GreenSlime, 12900, 500, 1}, {StageEnemy::GreenSlime, 12900, 500, 1},
    {StageEnemy::GreenSlime, 13100, 500, 1}, {StageEnemy::GreenSlime, 13100, 500, 1},
    {StageEnemy::GreenSlime, 15000, 500, 0}, {StageEnemy::GreenSlime, 15200, 500, 0},
    {StageEnemy::GreenSlime, 21600, 500, 1}, {StageEnemy::GreenSlime, 21600, 500, 1},
    {StageEnemy::GreenSlime, 21900, 500, 1}, {StageEnemy::GreenSlime, 21900, 500, 1},
};

constexpr ItemRow itemRows[] = {{9, 14700, 500, 2}};

// The layer belongs to the condition as much as x does: at 7800 layer 0 has page 1 while layer 1
// has page 2. Pages 0 to 5 and 7 have a row at both ends of their stretch, as page 2 has at 7800
// and 9900 on layer 1. Keep such pairs together when moving a stretch.
struct MessageRow {
    std::int32_t x, layer, messageId;
};

// Pages: 0 moving, 1 menu and changing heroines, 2 attack, 3 arts, 4 EX arts, 5 change chain
// cancel, 6 layer-move arrows, 7 wall jump, 8 one-way arrows, 9 items; -1 hides the page.
constexpr MessageRow messageRows[] = {
    {0, 1, 0},     {5100, 1, 0},   {5400, 1, 6},   {5400, 0, 1},   {7800, 0, 1},  {7800, 1, 2},
    {9900, 1, 2},  {9900, 0, 3},   {12000, 0, 3},  {12000, 1, 4},  {14100, 1, 4}, {14100, 0, 5},
    {16200, 0, 5}, {16200, 2, 9},  {16200, 1, -1}, {18300, 1, -1}, {18300, 2, 7}, {18500, 2, 7},
    {18900, 2, 8}, {18900, 1, -1}, {22800, 1, -1},
};

constexpr std::int32_t firstStoryEvent = 2;

} // namespace

GrassyStage::GrassyStage(GameScene& scene) : Stage(scene) {
    depthOriginLayer = 1;
    const TextureTable textures{
        u"data/stage/texture/grass.png",  u"data/stage/texture/rock.png", u"data/stage/texture/rock_leaf.png",
        u"data/stage/texture/grass2.png", u"data/stage/texture/sky.png",  u"data/stage/texture/cloud.png",
        u"data/stage/texture/leaf.png",   u"data/stage/texture/tree.png", u"data/stage/texture/tree2.png",
        u"data/stage/texture/tree3.png",  u"data/stage/texture/tree4.png"};
    // File numbers start at 1 and indices at 0, so layerModels[2] holds layer3.vxm1.
    layerModels = {textures.model(u"data/stage/grass/layer1.vxm1"),
                   textures.model(u"data/stage/grass/layer2.vxm1"),
                   textures.model(u"data/stage/grass/layer3.vxm1")};
    groundModel = textures.model(u"data/stage/grass/ground.vxm1");
    skyModel = textures.model(u"data/stage/grass/sky.vxm1");
    treeModel = textures.model(u"data/stage/grass/tree.vxm1");
    cloudModel = textures.model(u"data/stage/grass/cloud.vxm1");
    loadMap(u"data/stage/grass/layer", 3);
    initCamera();
    placeObjects();
    playStageMusic(u"data/bgm/stage/grass.ogg", 1666);
}

GrassyStage::~GrassyStage() = default;

void GrassyStage::placeObjects() {
    placeSpawners(*scene, slimeRows);
    // The trigger lies beyond the last slimes at 21900 and the row at 22800 that hides the
    // tutorial page, so no page is due when the event begins.
    scene->addObject(vx::makeShared<EventObject>(*scene, firstStoryEvent, 24250, 27000, 0));
    placeItems(*scene, itemRows);
    for (const MessageRow& row : messageRows) {
        scene->addFrameListener(vx::makeShared<TutorialMessage>(*scene, row.x, row.layer, row.messageId));
    }
    // The light must be started before the overlay object, which is built with it, and before the
    // first update, which dereferences it. It begins at sunLightStart, and update moves it by
    // sunLightPlace.
    stageLight = startEyeEffect(*this, CommonEffect::stageLight, sunLightStart);
    scene->addOverlayObject(vx::makeShared<SunShineObject>(*scene, stageLight));
}

void GrassyStage::update() {
    // The camera goes first so that the light follows the eye of this update.
    updateCamera();
    followEye(*stageLight, *this, sunLightPlace);
}

void GrassyStage::draw(vx::game::Graphics3D& graphics) {
    applyStageLook(graphics, *this, look);
    for (const auto& layerModel : layerModels) {
        graphics.drawModel(layerModel);
    }
    graphics.drawModel(groundModel);
    graphics.drawModel(skyModel);
    graphics.drawModel(treeModel);
    // Lighting is switched off for the clouds alone and not switched on again in this method, so a
    // model that needs light has to be drawn above this line.
    graphics.setLighting(false);
    graphics.drawModel(cloudModel);
}

} // namespace tesk
