// The dark panel: its fade table, and over a real scene in the main loop, one scene step per
// update with input off and its close after the last frame.
#include "game/ui/DarkPanel.h"
#include "engine/core/MakeShared.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "tests/game/ui/DrawnQuads.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

namespace {

using tesk::DarkPanel;

struct FadeRow {
    std::int32_t total, in, out, frame;
    std::uint32_t alpha; // of an opaque tint
};

TEST(DarkPanel, FadesTheTintsAlphaInAndOut) {
    const FadeRow rows[] = {
        {40, 30, 0, 0, 0},
        {40, 30, 0, 1, 8},
        {40, 30, 0, 29, 246},
        {40, 30, 0, 30, 255},
        {40, 30, 0, 39, 255},
        {90, 0, 30, 0, 255},
        {90, 0, 30, 60, 255},
        {90, 0, 30, 61, 246},
        {90, 0, 30, 89, 8},
        {40, 0, 30, 10, 255},
        {40, 0, 30, 11, 246},
        // Both fades at once multiply: 127 of 255, then 212 of that.
        {40, 30, 30, 15, 105},
    };
    for (const FadeRow& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.total << "/" << row.in << "/" << row.out << " frame " << row.frame);
        const vx::game::Color tint = DarkPanel::fadedTint(0xFFFFFFFF, row.frame, row.total, row.in, row.out);
        EXPECT_EQ(tint.alpha(), row.alpha);
        EXPECT_EQ(tint.value & 0xFFFFFF, 0xFFFFFFu);
    }
    // A tint already half transparent is scaled, not replaced.
    EXPECT_EQ(DarkPanel::fadedTint(0x80FFFFFF, 15, 40, 30, 0).alpha(), 0x80u * 127 / 255);
}

// The black picture as drawn after so many updates of the panels an event's end and its closing
// push.
TEST(DarkPanel, DrawsTheBlackPictureAtTheFadedAlpha) {
    struct Row {
        std::int32_t total, in, out;
        std::vector<std::pair<int, std::uint32_t>> alphaAfter; // updates, alpha
    };
    const Row rows[] = {{40, 30, 0, {{0, 0}, {1, 8}, {15, 127}, {29, 246}, {30, 255}, {39, 255}}},
                        {90, 0, 30, {{0, 255}, {60, 255}, {61, 246}, {75, 127}, {89, 8}}}};
    tesk::test::SceneHarness harness;
    const auto device = vx::game::GraphicManager::instance().createGraphicDevice();
    const vx::game::Texture* black = tesk::test::textureOf(u"data/event/black.png");
    for (const Row& row : rows) {
        DarkPanel panel(harness.scene(), row.total, row.in, row.out);
        int updates = 0;
        for (const auto& [after, alpha] : row.alphaAfter) {
            for (; updates < after; ++updates) {
                panel.update();
            }
            panel.draw2D(device->graphics2D());
            const auto quads = tesk::test::withTexture(tesk::test::takeQuads(device->graphics2D()), black);
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_EQ(quads[0].alpha, alpha)
                << row.total << "/" << row.in << "/" << row.out << " after " << after;
        }
    }
}

// Each update steps the scene once with input off; the panel goes in the update in which its frame
// reaches the total (it would count on while it stays), and one of total 0 still steps once.
TEST(DarkPanel, StepsTheSceneWithoutInputUntilItsLastFrame) {
    struct Row {
        std::int32_t total;
        int steps;
    };
    for (const Row& row : {Row{3, 3}, Row{0, 1}}) {
        SCOPED_TRACE(row.total);
        tesk::test::SceneHarness harness;
        // The scene's own opening dark panel ends first.
        harness.run(45);
        tesk::GameScene& scene = harness.scene();
        harness.keys.hold(tesk::GameKey::Right, 0, 1000);
        const std::int32_t frames = scene.playFrames;
        const auto panel = vx::makeShared<DarkPanel>(scene, row.total, 0, 0);
        vx::game::Window::instance().addChild(panel);
        harness.run(10);
        EXPECT_EQ(scene.playFrames - frames, row.steps);
        EXPECT_EQ(panel->frame(), row.steps);
        EXPECT_EQ(scene.keyMask.mask(), 0);
    }
}

// Closed from outside (the loop's end closes every panel), it gets the update of the pass that drops
// it but steps the scene no more: a step there could open panels that keep the game running.
TEST(DarkPanel, ClosedFromOutsideItStepsTheSceneNoMore) {
    tesk::test::SceneHarness harness;
    harness.run(45);
    tesk::GameScene& scene = harness.scene();
    const std::int32_t frames = scene.playFrames;
    const auto panel = vx::makeShared<DarkPanel>(scene, 100, 0, 0);
    vx::game::Window::instance().addChild(panel);
    harness.run(4); // it joins at the end of the first pass; the fifth drops it
    EXPECT_EQ(scene.playFrames - frames, 3) << "one step per pass it was open in";
    EXPECT_EQ(panel->frame(), 3);
}

} // namespace
