#pragma once
// Runs one action of a heroine frame by frame on the flat floor, from a key script, against an
// optional pinned enemy placed at an offset in front of her, and records what each frame showed:
// the attack rectangles she registered, whether her body rect was there, the enemy's hits, the
// effects and sounds started, the action running and her SP; then the end of the action.
#include "game/scene/GameKeyState.h"
#include "game/scene/LocalRect.h"
#include "tests/support/game/PinnedEnemy.h"
#include "tests/support/game/SceneHarness.h"

#include "engine/core/MakeShared.h"
#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tesk {
class PlayerCharacter;
class PlayerSkill;
} // namespace tesk

namespace tesk::test {

using ArtFactory = std::function<vx::SharedPtr<PlayerSkill>(PlayerCharacter&)>;

// A factory of the action made with these arguments after the heroine.
template <class Action, class... Args>
ArtFactory makeArt(Args... args) {
    return [=](PlayerCharacter& h) { return vx::makeShared<Action>(h, args...); };
}

// The rect as it lies when she faces the other way.
inline WorldRect mirrored(const WorldRect& r) {
    return {-r.x - r.w, r.y, r.w, r.h};
}

struct ArtRun {
    bool sera = true;
    bool facingLeft = false;
    // The action; empty: the key script starts whatever it starts.
    ArtFactory start;
    // Keys by frame of the run (1 is the action's first update).
    std::vector<std::pair<GameKey, std::pair<int, int>>> keys;
    // The enemy's centre from hers, x along her facing; none without a value.
    std::optional<std::pair<float, float>> enemyAt = std::pair{100.0f, 0.0f};
    std::vector<std::int32_t> equipment;
    std::int32_t sp = 100;
    float startHeight = 0.0f; // above the floor
    int frames = 40;
    // Runs before the action is made: set targets, gauges, the chain.
    std::function<void(GameScene&, PlayerCharacter& heroine, PinnedEnemy* enemy)> prepare;
};

struct EffectStart {
    std::string name;
    float x, y;
};

struct TimelineFrame {
    std::vector<WorldRect> attacks;
    bool body = false;
    std::vector<ReceivedHit> hits;
    std::vector<EffectStart> effects;
    std::vector<std::string> sounds;
    const std::type_info* action = nullptr; // null: no action
    bool startedActionRuns = false;
    std::int32_t sp = 0;
    std::int32_t hp = 0, partnerHp = 0;
    float x = 0.0f, y = 0.0f;
    bool onGround = false;
    std::vector<std::int32_t> chain;
    std::int32_t lastSlot = -1;
    bool swappedOut = false; // the partner is the current heroine
    std::int32_t swapCharges = 0;
};

struct ArtTimeline {
    // frames[0] is the state before the first update; frames[k] after the k-th.
    std::vector<TimelineFrame> frames;
    std::vector<std::string> voices;
    std::int32_t startSp = 0;
    float startX = 0.0f;

    // Frames with an attack rectangle, 0 when none.
    int firstActiveFrame() const;
    int lastActiveFrame() const;
    // The first frame after which the started action no longer runs; 0 when it still runs.
    int endFrame() const;
    std::vector<ReceivedHit> allHits() const;
    // The rectangle relative to her position on that frame.
    WorldRect attackAt(int frame, std::size_t index = 0) const;
    bool endedIn(const std::type_info& type) const;
    // SP recovers once the art is over; the lowest value of the run shows what it paid.
    std::int32_t lowestSp() const;
};

// Expects the rect to match to a thousandth of a pixel on every edge.
void expectRect(const WorldRect& actual, const WorldRect& expected);

// A run of Saki's action facing that way.
inline ArtRun sakiRun(ArtFactory start, bool left, int frames = ArtRun{}.frames) {
    ArtRun run;
    run.sera = false;
    run.start = std::move(start);
    run.facingLeft = left;
    run.frames = frames;
    return run;
}

// One run in a fresh scene.
ArtTimeline runArt(const ArtRun& run);
// The file stems of the heroine's voice ids, as ArtTimeline::voices lists them.
std::vector<std::string> voiceStems(bool sera, std::initializer_list<int> ids);

} // namespace tesk::test
