/*
 * Builds and tears down a play-through. The constructor lets one read of the slot's file choose
 * between a loaded game on stage 0 and a new one on stage 101, then creates heroines, stage and
 * panels in an order where each step uses the fields set before it. The save is applied last, over
 * the finished scene. The destructor empties the lists before it releases the stage.
 */
#include "game/scene/GameScene.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/SoundManager.h"
#include "engine/game/Window.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerResource.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/GameFrameListener.h"
#include "game/scene/ItemTable.h"
#include "game/scene/Shot.h"
#include "game/scene/Stage.h"
#include "game/ui/DarkPanel.h"
#include "game/ui/EventPanel.h"

#include <iostream>
#include <random>

namespace tesk {
namespace {

struct LayerRow {
    int stageId;
    int layer;
};

constexpr LayerRow startLayers[] = {{0, 0}, {100, 0}, {1, 3}, {2, 4}, {101, 1}, {102, 6}};

void openEventPanel(GameScene& scene, std::int32_t eventNo) {
    vx::game::Window::instance().addChild(vx::makeShared<EventPanel>(eventNo, scene));
}

// Slots count from 0 but files from 1: slot 0 gives save/save1.dat.
vx::WString slotPath(int slot) {
    vx::WString path(u"save/save");
    for (char digit : std::to_string(slot + 1)) {
        path += static_cast<char16_t>(digit);
    }
    return path + u".dat";
}

} // namespace

int GameScene::startLayer(int stageId) {
    for (const LayerRow& row : startLayers) {
        if (row.stageId == stageId) {
            return row.layer;
        }
    }
    // An unlisted id gets layer 0, the same answer as stages 0 and 100.
    return 0;
}

GameScene::GameScene(int slot) : artsTable_(std::make_unique<ArtsTable>()) {
    saveSlot = slot;
    ItemTable::init();
    savePath = slotPath(slot);
    // The file is looked at once: a save that appears or goes later cannot mix a new game with
    // loaded data.
    const std::optional<SaveBytes> save = readSaveFile();
    if (save) {
        stageId = 0;
        startBaseMusic();
    } else {
        stageId = 101;
    }
    // The order matters from here: the layer follows from the stage id, makeHeroines passes it to
    // both heroines, and setHeroineDepths needs player_ and stage_.
    activeLayer = startLayer(stageId);
    makeHeroines();
    placeHeroine();
    stage_ = Stage::create(stageId, *this);
    // The bare stage keeps stage_ usable for the calls below, while stageId still holds the
    // requested id.
    if (!stage_) {
        std::cerr << "stage " << stageId << " is not built; the scene starts on a bare stage\n";
        stage_ = Stage::createBare(*this);
    }
    setHeroineDepths(false);
    if (!save) {
        openEventPanel(*this, 1);
    }
    pushDarkPanel();
    std::random_device source;
    // The two generators are seeded separately, so drawing from one does not shift the other's
    // sequence.
    random_.seed(source());
    shakeRandom_.seed(source());
    if (save) {
        // Loading overwrites the defaults built above; returning here keeps the starting items out
        // of the loaded inventory.
        loadGame(*save);
        return;
    }
    inventory.add(2);
    inventory.add(3);
    sera_->equipment[0] = 2;
    saki_->equipment[0] = 3;
}

// Members are destroyed in reverse order of declaration, so without these calls stage_ would go
// before the object lists declared above it.
GameScene::~GameScene() {
    // Stage overlays keep plain pointers to the stage: the objects go first.
    hitManager_.clear();
    clearLists();
    stage_.reset();
}

void GameScene::makeHeroines() {
    // Both heroines share this one resource.
    const auto resource = vx::makeShared<PlayerResource>();
    sera_ = vx::makeShared<Sera>(*this, resource, activeLayer);
    saki_ = vx::makeShared<Saki>(*this, resource, activeLayer);
    // player_ is a second handle on the same Sera, and seraActive_ must agree with it.
    player_ = sera_;
    seraActive_ = true;
}

void GameScene::placeHeroine() {
    const StagePosition start = Stage::getStartPosition(stageId);
    player_->x = start.x;
    player_->y = start.y;
}

void GameScene::setHeroineDepths(bool both) {
    const float depth = stage_->getLayerDepth(activeLayer) - 1.0f;
    player_->depth = depth;
    if (both) {
        getPartner()->depth = depth;
    }
}

void GameScene::pushDarkPanel() {
    vx::game::Window::instance().addChild(vx::makeShared<DarkPanel>(*this, 40, 0, 30));
}

void GameScene::startBaseMusic() {
    auto stream = vx::makeShared<vx::ArcInStream, 1>(vx::WString(u"data/bgm/kyoten.ogg"));
    vx::game::SoundManager::instance().playBGM(vx::makeShared<vx::game::OggDecoder, 1>(std::move(stream), 0));
}

// Releases only the scene's references: an object held elsewhere lives on. The heroines are in
// none of these lists and stay.
void GameScene::clearLists() {
    frameListeners_.clear();
    overlays_.clear();
    objects_.clear();
    deadEffects_.clear();
    enemyShots_.clear();
    playerShots_.clear();
    enemies_.clear();
}

} // namespace tesk
