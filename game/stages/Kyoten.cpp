/*
 * Runs the base in two variants chosen at construction. The ordinary one places a save point,
 * makes sure the return item is owned and checks on each update whether the world map should open;
 * the boss one adds two walls, fades the music and counts frames until the boss enters. Camera,
 * sunlight, model and look are common to both.
 */
#include "game/stages/Kyoten.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileModel.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/SoundManager.h"
#include "game/front/UIKeyManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"
#include "game/stages/EventObject.h"
#include "game/stages/SaveObject.h"
#include "game/stages/StageOverlay.h"
#include "game/stages/StageScenery.h"
#include "game/stages/WorldMapDoor.h"

namespace tesk {
namespace {

constexpr StageLook look{100.0f, 30000.0f, 0xFF001F3F, -800.0f, 9600.0f};

} // namespace

Kyoten::Kyoten(GameScene& scene, bool boss) : Stage(scene), bossVariant(boss) {
    const TextureTable textures{u"data/stage/texture/grass2.png", u"data/stage/texture/tree'.png",
                                u"data/stage/texture/tree2'.png", u"data/stage/texture/tree3'.png",
                                u"data/stage/texture/leaf.png"};
    model = textures.model(u"data/stage/kyoten/stage.vxm1");
    initCamera();
    loadMap(u"data/stage/kyoten/layer", 1);
    if (bossVariant) {
        addArenaWalls();
    }
    placeObjects();
}

Kyoten::~Kyoten() = default;

void Kyoten::addArenaWalls() {
    // The walls are appended to the loaded map, so this has to run after loadMap. They stand at
    // 5000 and 8000, with the boss entering between them at 7000 and the exit at 3800 outside.
    auto& lines = map.layers[0].lines;
    lines.push_back(arenaWall(5000.0, 1));
    lines.push_back(arenaWall(8000.0, 0));
}

void Kyoten::placeObjects() {
    if (!bossVariant) {
        scene->addObject(vx::makeShared<SaveObject>(*scene, 7600.0f, 0.0f, 0));
    }
    stageLight = startEyeEffect(*this, CommonEffect::stageLight, sunLightStart);
    scene->addOverlayObject(vx::makeShared<SunShineObject>(*scene, stageLight));
    if (bossVariant) {
        // The old music just fades here; the fight's own track is passed to summonBoss later.
        vx::game::SoundManager::instance().fadeOutBGM();
    } else if (scene->inventory.count(returnWingItem) == 0) {
        // The count test keeps it to one: coming back to the base with the item in hand adds
        // nothing.
        scene->inventory.add(returnWingItem);
    }
}

void Kyoten::update() {
    ++frameCounter;
    // The counter is 1 in the first update, so the boss enters in the 260th. The equality makes it
    // happen once, as the counter goes on rising.
    if (bossVariant && frameCounter == bossFrame) {
        summonBoss(*scene, StageEnemy::Mill, 7000.0f, 100.0f, 0, u"data/bgm/vs_mill.ogg", 14280);
    }
    updateCamera();
    followEye(*stageLight, *this, sunLightPlace);
    if (!bossVariant) {
        checkExit();
    }
}

void Kyoten::checkExit() {
    PlayerCharacter& heroine = *scene->getPlayer();
    // The key counts only in updates that read input, not under dark panels or game over.
    const bool key = scene->inputEnabled() && UIKeyManager::instance().isPressed(UIKey::WorldMap);
    const bool left = heroine.x < exitX;
    // The key works anywhere, even in the air, while walking out needs ground under her. If she
    // crosses 3800 in a jump, the last branch makes her fall, and a later update opens the map
    // once she has landed.
    if (key || (left && heroine.onGround())) {
        // Scenes stepped again under the open map (dark panels) open no second one.
        if (!worldMap.lock()) {
            worldMap = openWorldMap(*scene);
        }
    } else if (left) {
        startEventFall(heroine);
    }
}

void Kyoten::draw(vx::game::Graphics3D& graphics) {
    applyStageLook(graphics, *this, look);
    graphics.drawModel(model);
}

} // namespace tesk
