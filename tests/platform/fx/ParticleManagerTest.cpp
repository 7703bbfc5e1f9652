// Our runtime's instances: how long they live, what advances them, and where their particles are.
#include "FxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace fx_test {
namespace {

// One particle, born in the first update and removed in the sixth, when its age reaches 5.
const std::string kSpark = "vxfx 1\nemitter sprite\n frames 0 0\n burst 1\n life 5 5\nend\n";
// Spread and rates, so that every random draw and the rate accumulator matter.
const std::string kSpray = "vxfx 1\n"
                           "emitter sprite\n frames 0 20\n burst 3\n rate 0.7\n life 4 30\n"
                           " position 0 0 0 spread 10 5 1\n velocity 1 2 0 spread 2 2 2\n"
                           " accel 0 -0.1 0\n spin -10 10\nend\n";

// Members are destroyed from last to first, so the effect is released while its manager still
// exists. Keep the manager declared first.
struct Played {
    ManagerPtr manager;
    EffectPtr effect;
    Handle handle;
};

// Each call builds its own manager, so the instance is the first one played there. Tests that
// compare two runs rely on this, since the random draws depend on the handle.
Played playOne(const std::string& text, std::int32_t maxInstances = 100) {
    Played p{makeManager({{u"a.efk", text}}, maxInstances), nullptr, kInvalidHandle};
    p.effect = loadEffect(*p.manager, u"a.efk");
    p.handle = p.manager->play(p.effect.get(), 0.0f, 0.0f, 0.0f);
    return p;
}

// The instance must still exist, because its pointer is used unchecked. The reference points into
// the instance, so it follows later steps and must not be used after the instance ends.
const std::vector<Particle>& particlesOf(const ParticleManager& manager, Handle handle,
                                         std::size_t emitter = 0) {
    return manager.instance(handle)->emitters()[emitter].particles();
}

void expectSameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    // A differing count leaves only this helper, not the calling test, and it keeps the loop from
    // reading past the shorter list. The values are compared exactly because equal runs must match
    // to the last bit.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].velocity, b[i].velocity) << i;
        EXPECT_EQ(a[i].age, b[i].age) << i;
        EXPECT_EQ(a[i].life, b[i].life) << i;
        EXPECT_EQ(a[i].angle, b[i].angle) << i;
    }
}

// The last update is the frame of the last birth, plus one, plus the life. The late burst is born
// at frame 4 and lives 2, giving 7; the rate's last particle is born at frame 9 and lives 3,
// giving 13; the ribbon's is born at frame 2 and lives 9, giving 12, well after the sprite's 4.
// With nothing to emit, the first update already ends the effect.
TEST(ParticleInstanceLife, ANonLoopingEffectEndsWithTheUpdateThatRemovesItsLastParticle) {
    struct Case {
        const char* name;
        std::string text;
        int updates; // the update after which the instance no longer exists
    };
    const Case cases[] = {
        {"one spark of life 5", kSpark, 6},
        {"no emitters", "vxfx 1\n", 1},
        {"an empty burst", "vxfx 1\nemitter sprite\nend\n", 1},
        {"a late burst", "vxfx 1\nemitter ring\n frames 4 4\n burst 2\n life 2 2\nend\n", 7},
        {"a rate over ten frames", "vxfx 1\nemitter sprite\n frames 0 9\n rate 1\n life 3 3\nend\n", 13},
        {"two emitters, the later wins",
         "vxfx 1\nemitter sprite\n burst 1\n life 3 3\nend\nemitter ribbon\n frames 0 2\n rate 1\n life 9 "
         "9\nend\n",
         12},
    };
    for (const Case& c : cases) {
        Played p = playOne(c.text);
        // One update short of the end the instance must still be there, which pins the end to an
        // exact update. For a count of 1 this makes no step and checks the state right after play.
        step(*p.manager, p.handle, c.updates - 1);
        EXPECT_TRUE(p.manager->exists(p.handle)) << c.name;
        step(*p.manager, p.handle);
        EXPECT_FALSE(p.manager->exists(p.handle)) << c.name;
    }
}

// Text that is not in our format still plays, as eight particles that are gone after 17 updates in
// total.
TEST(ParticleInstanceLife, TheForeignPlaceholderIsAShortBurst) {
    Played p = playOne("SKFE binary data of another runtime");
    step(*p.manager, p.handle);
    EXPECT_EQ(particlesOf(*p.manager, p.handle).size(), 8u);
    step(*p.manager, p.handle, 16);
    EXPECT_FALSE(p.manager->exists(p.handle));
}

// Two different things keep an instance alive without particles: a looping timeline, and a last
// frame of -1, which leaves the emitter open.
TEST(ParticleInstanceLife, LoopingAndOpenEffectsNeverEndByThemselves) {
    Played looping = playOne("vxfx 1\nloop 1\nemitter sprite\n frames 0 4\n burst 1\n life 2 2\nend\n");
    // Frames 0 to 4 make a timeline of five updates, so the fifth brings the frame back to 0. The
    // particle of life 2 was removed in the third update, which is why the list is empty until the
    // next burst.
    step(*looping.manager, looping.handle, 5);
    EXPECT_EQ(looping.manager->instance(looping.handle)->frame(), 0) << "the timeline starts over";
    EXPECT_TRUE(particlesOf(*looping.manager, looping.handle).empty());
    step(*looping.manager, looping.handle);
    EXPECT_EQ(particlesOf(*looping.manager, looping.handle).size(), 1u) << "the burst comes again";
    Played open = playOne("vxfx 1\nemitter sprite\n frames 0 -1\n burst 1\n life 2 2\nend\n");
    for (Played* p : {&looping, &open}) {
        step(*p->manager, p->handle, 1000);
        EXPECT_TRUE(p->manager->exists(p->handle));
    }
    // An open timeline counts on without wrapping.
    EXPECT_EQ(open.manager->instance(open.handle)->frame(), 1000);
}

// The two instances reach their end by different ways, one stopped with particles alive and one
// run out, and their handles must behave the same afterwards.
TEST(ParticleInstanceLife, StopRemovesAtOnceAndEndedHandlesIgnoreEveryCall) {
    Played stopped = playOne(kSpray);
    Played ended = playOne(kSpark);
    step(*stopped.manager, stopped.handle, 3);
    stopped.manager->stopEffect(stopped.handle);
    step(*ended.manager, ended.handle, 6);
    for (Played* p : {&stopped, &ended}) {
        Manager& m = *p->manager;
        const Handle h = p->handle;
        EXPECT_FALSE(m.exists(h));
        // None of these calls may fail or bring the instance back, since callers can hold a handle
        // longer than its effect lives.
        m.setLocation(h, 1, 2, 3);
        m.addLocation(h, {1, 1, 1});
        m.setRotation(h, {0, 0, 1}, 1.0f);
        m.setRotation(h, 1, 2, 3);
        m.setScale(h, 2, 2, 2);
        m.setShown(h, true);
        m.setPaused(h, false);
        m.setSpeed(h, 3);
        m.setAutoDrawing(h, true);
        step(m, h, 3);
        m.drawHandle(h);
        m.stopEffect(h);
        EXPECT_FALSE(m.exists(h));
        // Handles are never reused.
        const Handle next = m.play(p->effect.get(), 0, 0, 0);
        // Handles grow with each play, so an old one cannot come to mean a newer instance.
        EXPECT_GT(next, h);
        EXPECT_TRUE(m.exists(next));
    }
}

// The first instance takes one of the two places and the second fills the manager, so a third play
// gives the invalid handle instead of pushing out a running effect. Stopping one frees its place
// at once.
TEST(ParticleInstanceLife, InvalidHandlesAndAFullManager) {
    Played p = playOne(kSpark, 2);
    ParticleManager& m = *p.manager;
    EXPECT_EQ(m.play(nullptr, 0, 0, 0), kInvalidHandle);
    const Handle second = m.play(p.effect.get(), 0, 0, 0);
    EXPECT_EQ(m.play(p.effect.get(), 0, 0, 0), kInvalidHandle) << "room for two instances";
    m.stopEffect(second);
    EXPECT_NE(m.play(p.effect.get(), 0, 0, 0), kInvalidHandle);
    // One value is the invalid handle and the other was never given out; both must be ignored
    // without touching the instance that is still running.
    for (const Handle h : {kInvalidHandle, 12345}) {
        EXPECT_FALSE(m.exists(h));
        m.setLocation(h, 1, 2, 3);
        step(m, h);
        m.drawHandle(h);
        m.stopEffect(h);
    }
    EXPECT_TRUE(m.exists(p.handle));
}

TEST(ParticleInstanceSteps, PausedAndStillInstancesDoNotAdvance) {
    Played p = playOne(kSpray);
    ParticleManager& m = *p.manager;
    m.setPaused(p.handle, true);
    step(m, p.handle, 10);
    EXPECT_EQ(m.instance(p.handle)->frame(), 0);
    m.setPaused(p.handle, false);
    // Speeds of zero and below count as standing still, not as running backwards.
    m.setSpeed(p.handle, 0.0f);
    step(m, p.handle, 10);
    m.setSpeed(p.handle, -2.0f);
    step(m, p.handle, 10);
    m.updateHandle(p.handle, std::nanf(""));
    // The speed is still -2 here, so multiplying it by a step of -1 would give +2 frames. The
    // instance must stay at frame 0 all the same.
    m.updateHandle(p.handle, -1.0f);
    EXPECT_EQ(m.instance(p.handle)->frame(), 0);
    m.setSpeed(p.handle, 1.0f);
    step(m, p.handle);
    // Exactly one frame shows that the idle updates stored no time, neither a surplus nor a debt,
    // and that the NaN step left nothing behind.
    EXPECT_EQ(m.instance(p.handle)->frame(), 1);
}

TEST(ParticleInstanceSteps, SpeedTwoRunsTwiceAsFarAndHalfSpeedWaitsForWholeFrames) {
    Played fast = playOne(kSpray);
    Played normal = playOne(kSpray);
    fast.manager->setSpeed(fast.handle, 2.0f);
    // Seven updates at speed 2 must run fourteen whole frames one by one. A single longer step
    // would change the random draws, the rate's births and the sums of the motion, and the
    // particles would no longer match.
    step(*fast.manager, fast.handle, 7);
    step(*normal.manager, normal.handle, 14);
    EXPECT_EQ(fast.manager->instance(fast.handle)->frame(), 14);
    expectSameParticles(particlesOf(*fast.manager, fast.handle), particlesOf(*normal.manager, normal.handle));

    Played slow = playOne(kSpray);
    slow.manager->setSpeed(slow.handle, 0.5f);
    // Three half steps make 1.5, so one frame has run and the rest is kept; the fourth brings it
    // to 2.0 and runs the second.
    step(*slow.manager, slow.handle, 3);
    EXPECT_EQ(slow.manager->instance(slow.handle)->frame(), 1);
    step(*slow.manager, slow.handle);
    EXPECT_EQ(slow.manager->instance(slow.handle)->frame(), 2);
}

TEST(ParticleInstanceSteps, OnlyTheSteppedHandleMoves) {
    Played p = playOne(kSpray);
    ParticleManager& m = *p.manager;
    const Handle other = m.play(p.effect.get(), 0, 0, 0);
    step(m, p.handle, 5);
    EXPECT_EQ(m.instance(p.handle)->frame(), 5);
    EXPECT_EQ(m.instance(other)->frame(), 0);
    // Play alone creates no particles; even the burst of frame 0 waits for the instance's own
    // first update.
    EXPECT_TRUE(particlesOf(m, other).empty());
}

TEST(ParticleInstanceSteps, RunsRepeatExactlyAndDifferPerHandle) {
    Played first = playOne(kSpray);
    Played again = playOne(kSpray);
    // Played before the first instance is stepped, so its presence would disturb that run if
    // instances shared a stream of random numbers.
    const Handle second = first.manager->play(first.effect.get(), 0, 0, 0);
    step(*first.manager, first.handle, 12);
    step(*again.manager, again.handle, 12);
    step(*first.manager, second, 12);
    const std::vector<Particle>& particles = particlesOf(*first.manager, first.handle);
    expectSameParticles(particles, particlesOf(*again.manager, again.handle));
    const std::vector<Particle>& others = particlesOf(*first.manager, second);
    // With no life below 4 and a rate of 0.7 a frame, some particles are alive after 12 updates,
    // so the first entry can be read.
    ASSERT_FALSE(others.empty());
    EXPECT_NE(particles[0].position, others[0].position);
    for (const Particle& particle : particles) {
        EXPECT_GE(particle.life, 4.0f);
        EXPECT_LE(particle.life, 30.0f);
        EXPECT_LE(std::abs(particle.spin), 10.0f);
    }
}

// Burst of 2 at frame 0 and a rate of 0.5 over frames 0..5, from (1, 2, 3) with velocity
// (2, 3, 0.5) and acceleration (0, -0.5, 0.25): dyadic values, so every sum is exact.
const std::string kFixture = "vxfx 1\n"
                             "emitter sprite\n frames 0 5\n burst 2\n rate 0.5\n life 100 100\n"
                             " position 1 2 3\n velocity 2 3 0.5\n accel 0 -0.5 0.25\nend\n";

TEST(ParticleInstanceSteps, AFixtureEffectsParticlesStandExactlyWhereTheirAgeSays) {
    for (const CoordinateSystem system : {CoordinateSystem::rightHanded, CoordinateSystem::leftHanded}) {
        ManagerPtr manager = makeManager({{u"data/effect/fixture.efk", kFixture}});
        manager->setCoordinateSystem(system);
        EffectPtr effect = loadEffect(*manager, u"data/effect/fixture.efk");
        // Played away from the origin on purpose: the expected positions do not contain (100, 200,
        // 0), because particles are kept in the instance's own space.
        const Handle handle = manager->play(effect.get(), 100, 200, 0);
        step(*manager, handle, 6);
        // The left-handed system mirrors z in the start, the velocity and the acceleration alike,
        // so the expected z only changes sign.
        const float z = system == CoordinateSystem::leftHanded ? -1.0f : 1.0f;
        // Ages 5, 5 (the burst of frame 0), then 4, 2, 0 (the rate's particles of frames 1, 3, 5).
        const struct {
            float age;
            glm::vec3 position;
        } expected[] = {
            {5, {11, 12, 8 * z}},      {5, {11, 12, 8 * z}}, {4, {9, 11, 6.5f * z}},
            {2, {5, 7.5f, 4.25f * z}}, {0, {1, 2, 3 * z}},
        };
        const std::vector<Particle>& particles = particlesOf(*manager, handle);
        ASSERT_EQ(particles.size(), std::size(expected));
        // The order is part of the check: particles stand in order of birth, oldest first.
        for (std::size_t i = 0; i < particles.size(); ++i) {
            EXPECT_EQ(particles[i].age, expected[i].age) << i;
            EXPECT_EQ(particles[i].position, expected[i].position) << i;
        }
    }
}

TEST(ParticleInstanceSteps, TheInstanceTransformPlacesMirrorsAndTurns) {
    Played p = playOne(kSpark);
    ParticleManager& m = *p.manager;
    m.setLocation(p.handle, 10, 20, 30);
    m.addLocation(p.handle, {0, 0, 0});
    m.addLocation(p.handle, {1, 0, -1});
    m.setScale(p.handle, -2, 2, 2);
    // The transform is fetched on each call, so it shows the setters used just before.
    const auto world = [&](glm::vec3 local) {
        return glm::vec3(m.instance(p.handle)->transform() * glm::vec4(local, 1.0f));
    };
    // The location is now (11, 20, 29). The scale turns (1, 1, 0) into (-2, 2, 0), and adding the
    // two gives (9, 22, 29), so a negative scale mirrors the local point and leaves the location
    // alone.
    EXPECT_EQ(world({1, 1, 0}), glm::vec3(9, 22, 29));
    m.setScale(p.handle, 1, 1, 1);
    m.setRotation(p.handle, 0, 0, glm::half_pi<float>());
    const glm::vec3 turned = world({1, 0, 0});
    // A quarter turn about z takes (1, 0, 0) to (0, 1, 0). The float angle is not exactly a
    // quarter turn, hence the tolerance.
    EXPECT_NEAR(turned.x, 11.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 21.0f, 1e-5f);
    // The axis has length 3 and must still give the same result, so its length may not change the
    // angle or the size.
    m.setRotation(p.handle, {0, 0, 3}, glm::half_pi<float>());
    EXPECT_EQ(world({1, 0, 0}), turned) << "axis and angle give the same turn";
    // A rotation replaces the one before it: the zero axis also clears the earlier quarter turn,
    // and the point returns to 11 + 1 = 12 on x.
    m.setRotation(p.handle, {0, 0, 0}, 1.0f);
    EXPECT_EQ(world({1, 0, 0}), glm::vec3(12, 20, 29)) << "a zero axis does not turn";
}

} // namespace
} // namespace fx_test
