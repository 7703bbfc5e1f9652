#pragma once
// A heroine: the fighting character the player steers. The scene owns two for a whole game, Sera
// and Saki; the current one runs the frame driver (update), the partner only the upkeep tick
// (updateInactive). Everything she does beyond walking is one PlayerSkill at a time.
//
// The class spans several sources by concern: PlayerCharacter.cpp (data, construction, equipment,
// save block), PlayerFrame.cpp (the driver), PlayerPhysics.cpp (walk, SP, partner tick, marker),
// PlayerActions.cpp (actions, chain, swaps), PlayerHurt.cpp (hurtbox, damage, binding, target) and
// PlayerDrawing.cpp (poses).
#include "game/player/PlayerRules.h"
#include "game/scene/FightingCharacter.h"

#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace vx::game {
class AnimationImage;
class EffectPlayback;
class Graphics3D;
class Image;
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class AttackRect;
class DefenceRect;
class PlayerArtsInfo;
class PlayerResource;
class PlayerSkill;

class PlayerCharacter : public FightingCharacter {
public:
    static constexpr std::int32_t artsSlotCount = 6;
    static constexpr std::int32_t exArtsSlot = 6; // lastSlot of the EX art
    static constexpr std::int32_t exArtsCost = 100000;
    static constexpr std::int32_t equipmentSlotCount = 8;
    static constexpr std::int32_t noKeptSpell = 8;
    static constexpr std::int32_t ownImageCount = 8;
    static constexpr std::int32_t stripCount = 13;
    static constexpr std::size_t saveBlockBytes = 56;
    using SaveBytes = std::vector<std::uint8_t>;

    PlayerCharacter(GameScene& scene, vx::SharedPtr<PlayerResource> resource, bool isSera,
                    std::int32_t layer);
    ~PlayerCharacter() override;

    // ---- per frame
    void update() override; // the frame driver of the current heroine
    void registerRects() override;
    void applyDamage(std::int32_t damage) override;
    void draw(vx::game::Graphics3D& graphics) override;
    // The partner's tick: bound counters, SP and slow HP regeneration, help decay.
    void updateInactive();
    // Keeps the marker effect on the target, or far away without one.
    void updateTargetMarker();
    // The neutral pose of this frame, first matching row of the pose table, rewinding the strips
    // that row leaves: a strip 0..12 or one of the fixed cells of the damage sheet.
    static constexpr std::int32_t lyingPose = stripCount;
    static constexpr std::int32_t stunnedPose = stripCount + 1;
    std::int32_t choosePose();
    vx::SharedPtr<vx::game::Image> poseImage(std::int32_t pose) const;

    // ---- voices: shared code speaks through playVoice, each heroine's arts through her own slot
    virtual void playVoice(std::int32_t id, bool replaceEqual, float volume, float pan) = 0;
    virtual void playSeraVoice(std::int32_t /*id*/, bool /*replaceEqual*/, float /*volume*/, float /*pan*/) {}
    virtual void playSakiVoice(std::int32_t /*id*/, bool /*replaceEqual*/, float /*volume*/, float /*pan*/) {}
    // One of first, first + 1, first + 2 at random, not replacing an equal line.
    void playRandomVoice(std::int32_t first, float volume = 1.0f);

    // ---- the heroine's kit: what Sera and Saki make differently. Empty means no action.
    virtual vx::SharedPtr<PlayerSkill> makeBasicAttack() { return {}; }
    virtual vx::SharedPtr<PlayerSkill> makeGroundEvade() { return {}; } // Down + Jump with a direction
    virtual vx::SharedPtr<PlayerSkill> makeExArt() { return {}; }
    virtual vx::SharedPtr<PlayerSkill>
    makeChainSwapAttack(const vx::SharedPtr<FightingCharacter>& /*target*/) {
        return {};
    }

    // ---- actions (PlayerActions.cpp)
    // The old action retires until the next update; a slot >= 0 joins the chain; lastSlot = slot.
    void setAction(const vx::SharedPtr<PlayerSkill>& next, std::int32_t slot);
    void clearAction();
    // The normal swap entry and the swap-cancel entry of the incoming heroine.
    void swapIn(PlayerCharacter& outgoing);
    void chainSwapIn(PlayerCharacter& outgoing, const vx::SharedPtr<FightingCharacter>& chainTarget);
    void copyStateFrom(PlayerCharacter& outgoing);
    bool chainContains(std::int32_t slot) const;

    // ---- keys
    bool isPressed(HoldKey key) const { return holdCounters[index(key)] == 1; }
    bool isHeld(HoldKey key) const { return holdCounters[index(key)] > 0; }
    // The slot of a fresh Arts press, -1 when none.
    std::int32_t selectArtsSlot() const;
    std::int32_t getDirectionSlot() const;

    // ---- physics (PlayerPhysics.cpp)
    bool onGround() const { return floorNormalY > groundNormal; }
    bool clearlyAirborne() const { return floorNormalY < airborneNormal; }
    bool comboed() const { return comboTimer >= 0; }
    // Her action is a neutral state that new input may replace (the crouch).
    bool freeState() const { return crouching; }
    void updateWalk();
    bool canDoubleJump() const;
    bool canWallSlide() const;
    void regenerateSp(std::int32_t perSecond);
    bool isPushingLeftWall() const;
    bool isPushingRightWall() const;
    void holdSpRegen(std::int32_t frames);

    // ---- hurtbox, damage, binding, target (PlayerHurt.cpp)
    void addBodyRect();
    void addDefenceRectUnlessInvulnerable(const vx::SharedPtr<DefenceRect>& rect);
    void onAttacked(const AttackRect& attack);
    void drainSp(std::int32_t amount);
    void applyBindDamage(std::int32_t amount);
    void breakSp();
    bool canSwap() const;
    bool isBound() const { return static_cast<bool>(bindingEnemy.lock()); }
    // Set together by a binding enemy, cleared together when the bind ends.
    void setBindingEnemy(const vx::SharedPtr<FightingCharacter>& binder, std::int32_t kind);
    void clearBinding();
    // A character her hit struck: it becomes the target unless the old one is clearly nearer.
    void offerTarget(const vx::SharedPtr<Character>& candidate);
    vx::SharedPtr<Character> getTarget() const { return target; }
    void setTarget(const vx::SharedPtr<Character>& next) { target = next; }
    // Back on her feet after being down.
    void revive();

    // ---- arts, equipment, resources (PlayerCharacter.cpp)
    vx::SharedPtr<PlayerArtsInfo> getArts(std::int32_t slot) const;
    // Any slot change drops a kept spell.
    void setArts(std::int32_t slot, const vx::SharedPtr<PlayerArtsInfo>& info);
    std::int32_t findArtsSlot(std::int32_t artsId) const;
    vx::SharedPtr<vx::game::Image> getArtsIcon(std::int32_t slot) const;
    vx::SharedPtr<vx::game::Image> getImage(std::int32_t id) const;
    vx::SharedPtr<vx::game::Image> getHeroineImage(std::int32_t index) const;
    bool isEquipped(std::int32_t itemId) const;
    void updateMaxHp();
    void updateMaxSp();
    std::int32_t modifyDealtDamage(std::int32_t damage, std::int32_t artsType) const;
    std::int32_t modifyTakenDamage(std::int32_t damage) const;
    vx::SharedPtr<vx::game::EffectPlayback> createEffect(std::int32_t effect, float px, float py,
                                                         float pz) const;
    // A player effect wrapped in an effect object on her layer, mirrored by her facing.
    void addEffectObject(std::int32_t effect, float px, float py, float pz, float scale = 1.0f) const;
    void addEffectObject(std::int32_t effect, float scale = 1.0f) const {
        addEffectObject(effect, x, y, depth, scale);
    }
    vx::SharedPtr<vx::game::SoundPlayer> playSE(std::int32_t se, float volume, float pan = 0.0f) const;
    PlayerResource& resources() const { return *resource; }
    void setKeptSpell(std::int32_t kind);
    void stopKeptSpellEffect();
    // The 56-byte block: six arts ids, then eight equipment ids, int32 little-endian.
    void save(SaveBytes& out) const;
    // Reads what the bytes hold of the block (a short block leaves the rest); returns bytes used.
    std::size_t load(std::span<const std::uint8_t> bytes);

    // ---- identity and movement
    bool isSera;
    std::int32_t jumpsUsed = 0; // since the last ground contact; 2 after a double jump or a swap
    std::int32_t dashesUsed = 0;
    std::int32_t wallSlideFrames = 0; // this airtime, limit 10
    std::int32_t tapTimer = 0;        // < 0 counting down after Left, > 0 up after Right
    std::int32_t walkDirection = 0;   // 0 none, 1 left, 2 right
    std::int32_t previousWalkDirection = 0;
    float previousFloorNormalY = 0.0f;
    bool wasOnGround = false;
    std::int32_t stepCounter = 0;  // footstep rhythm
    std::int32_t crouchFrames = 0; // the camera looks down past 50
    bool crouching = false;        // the crouch state runs (re-set by it every frame)
    bool suppressLanding = false;  // the next landing is silent; cleared every frame

    // ---- actions and chain
    vx::SharedPtr<PlayerSkill> action; // empty: neutral
    std::vector<vx::SharedPtr<PlayerSkill>> retiredActions;
    bool chainCancelFlag = false;
    std::vector<std::int32_t> chain; // arts slots used in the current chain
    std::int32_t lastSlot = -1;
    bool swapChargesRefilled = false;
    std::int32_t framesSinceSwappedOut = 0;
    std::int32_t spRegenPause = 0;

    // ---- keys
    std::array<std::int32_t, holdKeyCount> holdCounters{};

    // ---- hurt and target
    vx::SharedPtr<DefenceRect> bodyRect;
    vx::SharedPtr<Character> target;
    std::int32_t hurtFaceVariant = 0; // 0..2, the HUD portrait
    bool hurtThisFrame = false;
    std::int32_t previousHp = -1;
    bool thrownFromBind = false;
    bool bodyAtRest = false; // written by her downed body
    std::int32_t lowHpIdleFrames = 0;
    std::int32_t revivalProgress = 0; // help progress while she lies downed

    // ---- binding (set by the binding enemy)
    vx::WeakPtr<FightingCharacter> bindingEnemy;
    std::int32_t bindKind = 0;    // 0 free, else the binder's kind
    std::int32_t bindHolders = 0; // binders that held her this frame
    std::int32_t boundFrames = 0;
    std::int32_t boundFramesWithoutSp = 0;
    std::int32_t struggleProgress = 0;
    std::int32_t struggleFrames = 0;
    std::int32_t escapeFactor = 0; // struggle needed per holder
    std::int32_t exhausted = 0;    // 300 after a bind ended with SP <= 0

    // ---- arts and equipment
    std::array<vx::SharedPtr<PlayerArtsInfo>, artsSlotCount> arts{};
    std::array<std::int32_t, equipmentSlotCount> equipment{};
    std::int32_t keptSpellKind = noKeptSpell;
    vx::SharedPtr<vx::game::EffectPlayback> keptSpellEffect;

    // ---- resources
    vx::SharedPtr<PlayerResource> resource;
    std::array<vx::SharedPtr<vx::game::Image>, ownImageCount> images{};
    std::array<vx::SharedPtr<vx::game::AnimationImage>, stripCount> animations{};
    vx::SharedPtr<vx::game::EffectPlayback> targetMarker;
    // Up, down, up red, down red, up cross, down cross.
    std::array<vx::SharedPtr<vx::game::EffectPlayback>, 6> layerArrows{};

private:
    static constexpr float groundNormal = 0.88f;
    static constexpr float airborneNormal = 0.2f;

    // Frame steps, in their order (PlayerFrame.cpp). A step returning true ends the frame.
    void beginFrame();
    void countHolds();
    void setPhysicsDefaults();
    bool recover();
    void speakIdle();
    bool handleDown(PlayerCharacter& partner);
    void keepTarget();
    void lockOn();
    void followKeptSpell();
    void struggle(PlayerCharacter& partner);
    void releaseFromBind();
    // One frame held by a binder; the partner's lines are quieter with distance.
    void holdBound(float volume, bool current);
    void startMovement();
    void trackDirection();
    void runAction();
    void refillSwapCharges(const PlayerCharacter& partner);
    void showLayerArrows(const PlayerCharacter& partner);
    void startLayerMove(const PlayerCharacter& partner);
    bool trySwap();
    void startHelp(const PlayerCharacter& partner);
    void warpToPartner(const PlayerCharacter& partner);
    void runNeutral(bool gotUp);
    void jump();
    void startArts();
    void endFrame();
    void changeLayer(std::int32_t step);
    void showArrow(std::int32_t index, bool shown, float dy, float dz);

    // Drawing (PlayerDrawing.cpp).
    void buildStrips();
    void rewindStrips(std::initializer_list<std::int32_t> strips);
    void queueEffects(vx::game::Graphics3D& graphics) const;

    static std::size_t index(HoldKey key) { return static_cast<std::size_t>(key); }

    vx::SharedPtr<vx::game::Image> lyingCell_;
    vx::SharedPtr<vx::game::Image> stunnedCell_;
};

} // namespace tesk
