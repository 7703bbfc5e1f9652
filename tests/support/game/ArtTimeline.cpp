/*
 * Plays one action in a fresh scene and turns it into a list of frames that tests can question.
 * runArt sets up both heroines and the enemy, schedules the keys, starts the action and then
 * alternates one step of the scene with one record of its state. The effect and sound logs are
 * emptied at each record, so an entry belongs to the frame that caused it. The ArtTimeline queries
 * work on the finished list and use 0 for "no such frame", because frame 0 is the state before the
 * first step.
 */
#include "tests/support/game/ArtTimeline.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerVoices.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/RecordingVoices.h"
#include "tests/support/game/TerrainFixtures.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tesk::test {
namespace {

// Puts the same floor on all layers of whatever stage is asked for, keeping that stage's real
// layer count.
SceneSetup flatFloorSetup() {
    SceneSetup setup;
    // The lines are copied into the closure, because it is called after this function has
    // returned.
    setup.layers = [lines = fixtures::flatFloor().lines()](int stageId) {
        StageMap map = emptyLayers(realShape(stageId).layerCount);
        for (auto& layer : map.layers) {
            layer.lines.assign(lines.begin(), lines.end());
        }
        return map;
    };
    return setup;
}

// "Manager.play(name, x, y, z) = handle" lines of the effect runtime.
std::vector<EffectStart> effectStarts(const std::vector<std::string>& lines) {
    static const std::string prefix = "Manager.play(";
    std::vector<EffectStart> starts;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string args = line.substr(prefix.size());
        // From "a/hit.efk, 12.5, 80, 0) = 3" the first comma ends the path and the second ends x,
        // giving "hit", 12.5 and 80. strtof stops by itself at the next comma.
        const std::size_t a = args.find(", ");
        const std::size_t b = args.find(", ", a + 2);
        const std::string path = args.substr(0, a);
        const std::size_t slash = path.find_last_of('/');
        const std::size_t dot = path.find_last_of('.');
        starts.push_back({path.substr(slash + 1, dot - slash - 1), std::strtof(args.c_str() + a + 2, nullptr),
                          std::strtof(args.c_str() + b + 2, nullptr)});
    }
    return starts;
}

// "a/b.wav" gives "b". Without a slash npos + 1 wraps to 0 and the stem starts at the front;
// without a dot the length runs past the end and substr cuts it there.
std::string stem(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return path.substr(slash + 1, dot - slash - 1);
}

} // namespace

ArtTimeline runArt(const ArtRun& run) {
    GameWorld& world = GameWorld::instance();
    RecordingVoices voices;
    SceneHarness harness(flatFloorSetup());
    GameScene& scene = harness.scene();
    if (!run.sera) {
        scene.switchCharacter();
    }
    PlayerCharacter& heroine = *scene.getPlayer();
    heroine.clearAction();
    heroine.x = 0.0f;
    heroine.y = 80.5f;
    scene.getPartner()->x = -1500.0f;
    scene.getPartner()->y = 80.5f;
    // The partner stands far to the left while these steps let the scene settle. The action is
    // cleared again afterwards, and the start height is added only then, so that she has not
    // already fallen from it.
    harness.step(3);
    heroine.clearAction();
    heroine.y += run.startHeight;
    heroine.facingLeft = run.facingLeft;
    // Slots beyond the end of the run's list stay empty; the list must not be longer than her
    // slots.
    heroine.equipment.fill(0);
    std::copy(run.equipment.begin(), run.equipment.end(), heroine.equipment.begin());
    heroine.gauge = run.sp;
    vx::SharedPtr<PinnedEnemy> enemy;
    if (run.enemyAt) {
        const auto [dx, dy] = *run.enemyAt;
        // The offset follows her facing: 100 puts the enemy at x + 100 when she faces right and at
        // x - 100 when she faces left.
        enemy = vx::makeShared<PinnedEnemy>(scene, heroine.layer, heroine.x + (run.facingLeft ? -dx : dx),
                                            heroine.y + dy);
        scene.addEnemy(enemy);
    }
    if (run.prepare) {
        run.prepare(scene, heroine, enemy.get());
    }
    // Script frame 1 has to fall on the first recorded step. With the harness at frame 4 the base
    // is 3, so a span of 1 to 5 becomes 4 to 8.
    const int base = harness.frame() - 1;
    for (const auto& [key, span] : run.keys) {
        harness.keys.hold(key, base + span.first, base + span.second);
    }

    ArtTimeline timeline;
    // Read after prepare, which may have changed the gauge or moved her.
    timeline.startSp = heroine.gauge;
    timeline.startX = heroine.x;
    // What the set-up left in the logs is dropped before the action is made, so frame 0 shows just
    // what making and starting it caused.
    world.takeEffectLog();
    world.sound.played.clear();
    vx::SharedPtr<PlayerSkill> started;
    if (run.start) {
        started = run.start(heroine);
        heroine.setAction(started, -1);
    }
    std::size_t hitsSeen = 0;
    auto record = [&] {
        TimelineFrame f;
        for (const auto& rect : scene.hitManager().attacks(HitManager::Attacks::player)) {
            f.attacks.push_back(rect->rect());
        }
        const auto& bodies = scene.hitManager().defences(HitManager::Defences::player1);
        // The body counts as present when her own rect object is registered, not merely one that
        // is equal to it.
        f.body =
            std::any_of(bodies.begin(), bodies.end(), [&](const auto& r) { return r == heroine.bodyRect; });
        if (enemy) {
            // The enemy's list grows through the run, so a frame takes the part behind the last
            // count: after 2 hits seen and 5 now, it gets the hits at 2, 3 and 4.
            f.hits.assign(enemy->hits.begin() + static_cast<std::ptrdiff_t>(hitsSeen), enemy->hits.end());
            hitsSeen = enemy->hits.size();
        }
        f.effects = effectStarts(world.takeEffectLog());
        for (const PlayedSound& sound : world.sound.played) {
            f.sounds.push_back(stem(sound.file));
        }
        world.sound.played.clear();
        // Without a factory the first action seen becomes the started one, and it is not replaced
        // by a follow-up. Holding the pointer also keeps its address from being reused, which the
        // comparison below relies on.
        if (!started && heroine.action) {
            started = heroine.action;
        }
        f.action = heroine.action ? &typeid(*heroine.action) : nullptr;
        f.startedActionRuns = started && heroine.action == started;
        f.sp = heroine.gauge;
        f.hp = heroine.hp;
        f.partnerHp = scene.getPartner()->hp;
        f.x = heroine.x;
        f.y = heroine.y;
        f.onGround = heroine.onGround();
        f.chain = heroine.chain;
        f.lastSlot = heroine.lastSlot;
        // The reference stays with the heroine who began the run, so after a swap the fields above
        // still describe her.
        f.swappedOut = scene.getPlayer().get() != &heroine;
        f.swapCharges = scene.chainSwapCharges;
        timeline.frames.push_back(std::move(f));
    };
    // Frame 0 comes before any step, so the timeline holds run.frames + 1 entries.
    record();
    for (int k = 1; k <= run.frames; ++k) {
        harness.step(1);
        record();
    }
    for (const VoiceRequest& request : voices.requests) {
        timeline.voices.push_back(stem(request.path));
    }
    return timeline;
}

std::vector<std::string> voiceStems(bool sera, std::initializer_list<int> ids) {
    std::vector<std::string> stems;
    for (int id : ids) {
        // An unknown id gives an empty stem, which keeps the result as long as the list of ids.
        // The path is narrowed character by character, which suits plain ASCII paths.
        const VoiceLine* line = findVoice(sera ? seraVoices() : sakiVoices(), id);
        const std::u16string_view path = line == nullptr ? u"" : line->path;
        stems.push_back(stem(std::string(path.begin(), path.end())));
    }
    return stems;
}

int ArtTimeline::firstActiveFrame() const {
    for (std::size_t k = 1; k < frames.size(); ++k) {
        if (!frames[k].attacks.empty()) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

int ArtTimeline::lastActiveFrame() const {
    // The countdown stops at 1, before the unsigned index could wrap; runArt records frame 0 at
    // least, so the start is in range too.
    for (std::size_t k = frames.size() - 1; k >= 1; --k) {
        if (!frames[k].attacks.empty()) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

// If the action is still there after step 6 and gone after step 7, the result is 7.
int ArtTimeline::endFrame() const {
    for (std::size_t k = 1; k < frames.size(); ++k) {
        if (!frames[k].startedActionRuns) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

std::vector<ReceivedHit> ArtTimeline::allHits() const {
    std::vector<ReceivedHit> all;
    for (const TimelineFrame& f : frames) {
        all.insert(all.end(), f.hits.begin(), f.hits.end());
    }
    return all;
}

// Her position on that same frame is taken off: a rect at x 130 while she stands at 100 gives 30.
// A missing frame or rectangle throws from at() instead of reading outside the list.
WorldRect ArtTimeline::attackAt(int frame, std::size_t index) const {
    const TimelineFrame& f = frames.at(static_cast<std::size_t>(frame));
    const WorldRect r = f.attacks.at(index);
    return {r.x - f.x, r.y - f.y, r.w, r.h};
}

// False while the started action still runs, and also when it ended with no action after it.
bool ArtTimeline::endedIn(const std::type_info& type) const {
    const int end = endFrame();
    const TimelineFrame& f = frames.at(static_cast<std::size_t>(end));
    return end > 0 && f.action != nullptr && *f.action == type;
}

std::int32_t ArtTimeline::lowestSp() const {
    // Starting from startSp makes the result the opening value when no frame falls below it.
    std::int32_t sp = startSp;
    for (const TimelineFrame& f : frames) {
        sp = std::min(sp, f.sp);
    }
    return sp;
}

void expectRect(const WorldRect& actual, const WorldRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

} // namespace tesk::test
