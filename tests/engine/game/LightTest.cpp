// Lights: the pool of device light indices, and what a directional light gives the device.
#include "engine/game/Light.h"
#include "engine/core/MakeShared.h"
#include "engine/game/LightIdPool.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ThrowingErrorHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vx::game::DirectionalLight;
using vx::game::LightIdPool;

TEST(LightIdPoolTest, HandsOutTheLowestFreeIdAcrossItsWords) {
    // Each step takes or gives back one id; a take expects the id it gets.
    struct Step {
        bool take;
        std::uint32_t id;
    };
    std::vector<Step> steps;
    for (std::uint32_t id = 0; id < 33; ++id) {
        steps.push_back({true, id}); // the 33rd comes from the second word
    }
    const Step more[] = {
        {false, 5},  {true, 5},               // a freed id is the next one taken
        {false, 31}, {false, 3}, {true, 3},   // lowest first, also within a full word set free again
        {true, 31},  {true, 33}, {false, 32}, // the second word
        {false, 0},  {true, 0},  {true, 32},
    };
    steps.insert(steps.end(), std::begin(more), std::end(more));

    LightIdPool pool;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].take) {
            EXPECT_EQ(pool.take(), steps[i].id) << "step " << i;
        } else {
            pool.giveBack(steps[i].id);
        }
    }
}

TEST(LightIdPoolTest, TheIdAfterTheLastOneIsFatal) {
    LightIdPool pool;
    for (std::uint32_t id = 0; id < LightIdPool::capacity; ++id) {
        ASSERT_EQ(pool.take(), id);
    }
    EXPECT_EQ(vx::test::fatalErrorOf([&] { pool.take(); }), u"ライトの数が最大数を超えています。");
    pool.giveBack(1000);
    EXPECT_EQ(pool.take(), 1000u);
}

TEST(LightTest, LightsHoldTheirIdsFromTheProcessPoolUntilTheyGo) {
    vx::test::expectInFreshProcess([] {
        std::vector<vx::SharedPtr<DirectionalLight>> lights;
        for (std::uint32_t id = 0; id < 33; ++id) {
            lights.push_back(vx::makeShared<DirectionalLight>(0.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f));
            EXPECT_EQ(lights.back()->id(), id);
        }
        lights[5].reset();
        EXPECT_EQ(vx::makeShared<DirectionalLight>(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f)->id(), 5u);
        // That one went at once, so 5 is free again; a light held through its base keeps its id.
        const vx::SharedPtr<vx::game::Light> held = vx::makeShared<DirectionalLight>(0, 0, 1, 1, 1, 1, 1);
        EXPECT_EQ(held->id(), 5u);
        EXPECT_EQ(vx::makeShared<DirectionalLight>(0, 0, 1, 1, 1, 1, 1)->id(), 33u);
    });
}

TEST(LightTest, ADirectionalLightHasItsDirectionAndDiffuseAndNothingElse) {
    const DirectionalLight light(0.25f, -0.5f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f);
    const platform::gfx::Light d3d = light.getD3DLight();
    EXPECT_EQ(d3d.type, platform::gfx::D3DLIGHT_DIRECTIONAL);
    const float expected[] = {// diffuse, specular, ambient
                              0.9f, 0.8f, 0.7f, 0.6f, 0, 0, 0, 1, 0, 0, 0, 1,
                              // position, direction
                              0, 0, 0, 0.25f, -0.5f, 1.0f,
                              // range, falloff, attenuation 0..2, theta, phi
                              0, 0, 0, 0, 0, 0, 0};
    const std::vector<float> actual{
        d3d.diffuse.r,    d3d.diffuse.g,    d3d.diffuse.b,    d3d.diffuse.a,  d3d.specular.r,
        d3d.specular.g,   d3d.specular.b,   d3d.specular.a,   d3d.ambient.r,  d3d.ambient.g,
        d3d.ambient.b,    d3d.ambient.a,    d3d.position.x,   d3d.position.y, d3d.position.z,
        d3d.direction.x,  d3d.direction.y,  d3d.direction.z,  d3d.range,      d3d.falloff,
        d3d.attenuation0, d3d.attenuation1, d3d.attenuation2, d3d.theta,      d3d.phi};
    EXPECT_EQ(actual, std::vector<float>(std::begin(expected), std::end(expected)));
}

} // namespace
