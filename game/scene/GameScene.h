#pragma once
// One play-through in progress: the two heroines, every object on the current stage, the stage,
// the player's holdings and progress, the per-frame keys and the scene-wide timers (hit-stop, time
// stop, shake, flash, darkening). Made by the in-game panel for one save slot; every game object
// keeps a plain pointer to it and reaches everything else through it.
#include "CommonResource.h"
#include "GameKeyState.h"
#include "HitManager.h"
#include "Inventory.h"
#include "SceneRules.h"

#include "engine/core/PoolAllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/Color.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace vx::game {
class EffectPlayback;
class Graphics3D;
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class ArtsTable;
class AttackRect;
class Character;
class FightingCharacter;
class GameFrameListener;
class GameInfoPanel;
class GameObject;
class PlayerCharacter;
class Saki;
class Sera;
class Shot;
class Stage;

template <class T>
using ObjectList = std::list<vx::SharedPtr<T>, vx::PoolAllocatorForSTL<vx::SharedPtr<T>>>;

class GameScene {
public:
    static constexpr int holdKeyCount = 10;
    using SaveBytes = std::vector<std::uint8_t>;
    // Supplies the key mask of each update in place of the input managers (tests, replays).
    using KeySource = std::function<std::uint16_t()>;

    explicit GameScene(int saveSlot);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // ---- frame (GameSceneFrame.cpp)
    // One step of 1/60 s; with input off the key mask is 0.
    void update(bool inputEnabled);
    // The stage, the darkening, the objects and the current heroine into the frame's 3D batch.
    void draw(vx::game::Graphics3D& graphics);
    // One frame of terrain movement for a character on its layer's lines.
    void moveCharacter(Character& character);
    // True inside update; a stage change is refused then.
    bool isUpdating() const { return updating_; }
    // Whether the time-stop walk of this update stopped time.
    bool isTimeStopped() const { return timeStopped_; }
    // Whether the last update read the keys (not under dark panels or the game-over screen).
    bool inputEnabled() const { return inputEnabled_; }

    // ---- objects
    void addEnemy(const vx::SharedPtr<FightingCharacter>& enemy);            // L0
    void addShot(const vx::SharedPtr<Shot>& shot);                           // L2 for kinds 2 and 3, else L1
    void addDeadEffect(const vx::SharedPtr<FightingCharacter>& body);        // L3
    void addObject(const vx::SharedPtr<GameObject>& object);                 // L4
    void addOverlayObject(const vx::SharedPtr<GameObject>& object);          // L5, drawn after the flush
    void addFrameListener(const vx::SharedPtr<GameFrameListener>& listener); // L6
    // Straight into this frame's hit pass, with no active-layer test.
    void addAttackRect(const vx::SharedPtr<AttackRect>& rect);

    const ObjectList<FightingCharacter>& enemies() const { return enemies_; }
    const ObjectList<Shot>& playerShots() const { return playerShots_; }
    const ObjectList<Shot>& enemyShots() const { return enemyShots_; }
    const ObjectList<FightingCharacter>& deadEffects() const { return deadEffects_; }
    const ObjectList<GameObject>& objects() const { return objects_; }
    const ObjectList<GameObject>& overlays() const { return overlays_; }
    const ObjectList<GameFrameListener>& frameListeners() const { return frameListeners_; }
    // Drops every object whose alive flag is clear from all seven lists.
    void purgeDeadObjects();

    // ---- heroines and stage
    vx::SharedPtr<PlayerCharacter> getPlayer() const { return player_; }
    vx::SharedPtr<PlayerCharacter> getPartner() const;
    vx::SharedPtr<Sera> getSera() const { return sera_; }
    vx::SharedPtr<Saki> getSaki() const { return saki_; }
    vx::SharedPtr<Stage> getStage() const { return stage_; }
    bool seraActive() const { return seraActive_; }
    // The normal swap; false, changing nothing, while the partner is down.
    bool switchCharacter();
    // The swap-cancel: no hp test; the partner enters with her chain-swap attack on target.
    void forceSwitchCharacter(const vx::SharedPtr<FightingCharacter>& target);
    // Moves the scene to a stage. An id without a stage is refused (stderr) and the current stage
    // stays; calling it inside update is a programming error, as it empties the lists being walked.
    void changeStage(int newStageId);

    // ---- common effects and sounds
    vx::SharedPtr<vx::game::EffectPlayback> createEffect(int effectId, float x, float y, float z);
    vx::SharedPtr<vx::game::SoundPlayer> playSE(int seId, float volume);
    CommonResource& commonResource() { return commonResource_; }
    HitManager& hitManager() { return hitManager_; }

    // ---- time, shake, flash, darkening
    void requestStop(int frames);
    void requestTimeStop();
    // Replaces only a shake with fewer frames left.
    void shakeScreen(float amplitude, int frames);
    void startFlash(vx::game::Color color, int frames, bool additive = false);
    void startDarkening(int duration, int strength);
    // The flash colour with its alpha falling over the last (at most 10) frames.
    vx::game::Color getFlashColor() const;
    // Rises over the first frames (5 at most), holds, falls over the last ones.
    int getDarkeningAlpha() const;
    const std::vector<StopEntry>& stopList() const { return stops_; }
    const std::vector<StopEntry>& timeStopList() const { return timeStops_; }

    // ---- random numbers of the game, written out so runs repeat on every library
    // Uniform in [a, b], rejecting the top partial range of the 32-bit output.
    int randomInt(int a, int b);
    // Uniform in [0, 1) over 24 bits.
    float randomFloat();
    // Seeds both generators (the shake generator with seed + 1).
    void seed(std::uint32_t value);

    // ---- items, arts, HUD
    void obtainItem(int itemId);
    ArtsTable& artsTable() { return *artsTable_; }
    void setHud(const vx::WeakPtr<GameInfoPanel>& hud) { hud_ = hud; }
    vx::SharedPtr<GameInfoPanel> hud() const { return hud_.lock(); }

    // ---- save file (GameSceneSave.cpp)
    // Writes the state to the save path; false, leaving the old file, when that fails.
    bool saveGame();
    // The slot's file read whole and checked; empty when it is missing or cannot be used.
    std::optional<SaveBytes> readSaveFile() const;
    // Overwrites play frames, mana, levels, inventory, both heroines' blocks and the flags.
    void loadGame(const SaveBytes& bytes);

    // ---- test seams
    void setKeySource(KeySource source) { keySource_ = std::move(source); }

    // The start layer of a stage id.
    static int startLayer(int stageId);

    // ---- plain fields, read and written by the objects, stages and panels that use them
    bool lockOnMode = false;
    std::int32_t stageId = 0;
    bool gameOver = false;
    bool hidden = false; // an event scene covers the game: no enemies, heroine or HUD drawn
    std::int32_t playFrames = 0;
    std::int32_t layerFrames = 0;
    std::int32_t chainSwapCharges = 2;
    std::int32_t chainSwapChargeMax = 2;
    std::int32_t exGauge = 0;
    std::int32_t exGaugeMax = 300000;
    std::int32_t mana = 0;
    Inventory inventory;
    std::bitset<4> progressFlags;
    ScreenShake shake;
    ScreenFlash flash;
    Darkening darkening;
    std::int32_t tutorialId = -1;
    std::int32_t activeLayer = 0;
    GameKeyState keyMask;
    std::uint16_t prevKeyMask = 0;
    std::array<std::int32_t, holdKeyCount> holdCounters{};
    std::int32_t saveSlot = 0;
    vx::WString savePath;

private:
    // Frame steps (GameSceneFrame.cpp).
    void readKeys(bool inputEnabled);
    bool runLockOnPause();
    void lockOnPause();
    void updateShake();
    void stepHeroines();
    void stepObjects();
    void notifyFrameListeners();
    void moveCharacters();
    void registerRects();
    void checkGameOver();
    bool mayAct(const GameObject& object) const;
    void drawObjects(vx::game::Graphics3D& graphics);
    void drawDarkening(vx::game::Graphics3D& graphics);

    // Construction and stage change (GameScene.cpp).
    void makeHeroines();
    void placeHeroine();
    void setHeroineDepths(bool both);
    void pushDarkPanel();
    void startBaseMusic();
    void clearLists();
    vx::SharedPtr<PlayerCharacter> swapCurrent();

    vx::WeakPtr<GameInfoPanel> hud_;
    std::unique_ptr<ArtsTable> artsTable_;
    std::mt19937 random_;
    std::vector<StopEntry> stops_;
    std::vector<StopEntry> timeStops_;
    std::mt19937 shakeRandom_;
    CommonResource commonResource_;
    vx::SharedPtr<PlayerCharacter> player_;
    vx::SharedPtr<Sera> sera_;
    vx::SharedPtr<Saki> saki_;
    bool seraActive_ = true;
    ObjectList<FightingCharacter> enemies_;
    ObjectList<Shot> playerShots_;
    ObjectList<Shot> enemyShots_;
    ObjectList<FightingCharacter> deadEffects_;
    ObjectList<GameObject> objects_;
    ObjectList<GameObject> overlays_;
    ObjectList<GameFrameListener> frameListeners_;
    vx::SharedPtr<Stage> stage_;
    HitManager hitManager_;
    KeySource keySource_;
    bool updating_ = false;
    bool timeStopped_ = false;
    bool inputEnabled_ = false;
};

} // namespace tesk
