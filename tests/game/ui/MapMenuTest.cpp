// The stage map sub-menu over a real scene: the view's scale and origin against the stage bounds
// and the heroine, the zoom limit of a large stage, and the layer keys.
#include "game/ui/MapMenu.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "game/player/Sera.h"
#include "tests/game/ui/DrawnQuads.h"
#include "tests/game/ui/MenuTestSupport.h"
#include "tests/support/game/FixtureStage.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace tesk {
namespace {

using test::cursorSound;
using test::ngSound;
using test::OpenSubMenu;
using test::press;
using test::takeSounds;

TEST(MapMenu, ViewAgainstTheStageBounds) {
    struct Row {
        const char* what;
        float left, bottom, width, height, zoom, px, py;
        MapView view;
    };
    const Row rows[] = {
        // Wider than the area: the width fills 760 pixels, the height is centred.
        {"wide, whole", 0, 0, 7600, 1000, 1, 3000, 500, {0, -1750, 0.1f}},
        // Zoomed twice: 3800 units visible, the view follows the heroine and stops at the edges.
        {"wide, zoomed, middle", 0, 0, 7600, 1000, 2, 3000, 500, {1100, -625, 0.2f}},
        {"wide, zoomed, left edge", 0, 0, 7600, 1000, 2, 500, 500, {0, -625, 0.2f}},
        {"wide, zoomed, right edge", 0, 0, 7600, 1000, 2, 7500, 500, {3800, -625, 0.2f}},
        // Taller than the area: the height fills 450 pixels, the width is centred.
        {"tall, whole", 100, 200, 900, 900, 1, 0, 0, {100 - 310, 200, 0.5f}},
        // Zoomed far enough that neither side fits: both follow the heroine.
        {"tall, zoomed", 0, 0, 900, 900, 4, 450, 450, {450 - 190, 450 - 112.5f, 2.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const MapView v =
            computeMapView(row.left, row.bottom, row.width, row.height, row.zoom, row.px, row.py);
        EXPECT_FLOAT_EQ(v.scale, row.view.scale);
        EXPECT_NEAR(v.ox, row.view.ox, 0.01f);
        EXPECT_NEAR(v.oy, row.view.oy, 0.01f);
    }
}

TEST(MapMenu, ExtentAndZoomOfALargeStage) {
    OpenSubMenu open(MenuPanel::map, [](GameScene& scene) {
        Stage& stage = *scene.getStage();
        stage.xMin = -1000.0f;
        stage.xMax = 23320.0f;
        stage.yMin = 0.0f;
        stage.yMax = 3000.0f;
    });
    MapMenu& map = open.menu->mapMenu;
    EXPECT_FLOAT_EQ(map.mapWidth, 24320.0f);
    EXPECT_FLOAT_EQ(map.mapHeight, 3500.0f);
    EXPECT_FLOAT_EQ(map.maxZoom, 2.0f);
    // At the largest zoom one pixel covers 16 world units.
    EXPECT_FLOAT_EQ(
        computeMapView(map.mapLeft, map.mapBottom, map.mapWidth, map.mapHeight, map.maxZoom, 0, 0).scale,
        1.0f / 16.0f);
    for (int frame = 0; frame < 80; ++frame) {
        open.step(MenuKeys{}.hold({UIKey::Right}));
    }
    EXPECT_FLOAT_EQ(map.zoom, 2.0f);
    open.step(MenuKeys{}.hold({UIKey::Left}));
    EXPECT_NEAR(map.zoom, 1.98f, 1e-5f);
    for (int frame = 0; frame < 80; ++frame) {
        open.step(MenuKeys{}.hold({UIKey::Left}));
    }
    EXPECT_FLOAT_EQ(map.zoom, 1.0f);
    EXPECT_TRUE(takeSounds().empty());
}

// The corners the device drew in the colour, each once.
std::set<std::pair<float, float>> cornersIn(std::uint32_t colour) {
    std::set<std::pair<float, float>> corners;
    for (const test::DeviceDraw& draw : test::deviceDraws()) {
        for (const vx::game::Vertex2D& v : draw.vertices) {
            if (v.color == colour) {
                corners.emplace(v.x, v.y);
            }
        }
    }
    return corners;
}

// A rectangle covers exactly its mapped corners; a triangle's corners move by half a pixel.
TEST(MapMenu, RectanglesAtTheirCornersTrianglesHalfAPixelOff) {
    test::SceneSetup setup;
    setup.layers = [](int stageId) {
        StageMap map = test::emptyLayers(test::realShape(stageId).layerCount);
        map.layers[0].rects.push_back({1000.0f, 100.0f, 500.0f, 200.0f});
        map.layers[0].triangles.push_back({1000.0f, 100.0f, 1500.0f, 100.0f, 1000.0f, 300.0f});
        map.xMin = 0.0f;
        map.xMax = 7600.0f;
        map.yMin = 0.0f;
        map.yMax = 1000.0f;
        return map;
    };
    const auto onLayer0 = [](GameScene& scene) { scene.getPlayer()->layer = 0; };
    OpenSubMenu open(MenuPanel::map, onLayer0, setup);
    // 7600 x 1500 fills the width at 0.1 pixel a unit with the height centred: world (x, y) shows at
    // (20 + 0.1 x, 400 - 0.1 y).
    const vx::SharedPtr<vx::game::GraphicDevice> device =
        vx::game::GraphicManager::instance().createGraphicDevice();
    test::GameWorld::instance().loop().recordingDevice()->clearCalls();
    open.menu->mapMenu.draw(device->graphics2D());
    device->graphics2D().flush();
    // The rectangle's four corners exact, the triangle's three half a pixel up and left.
    EXPECT_EQ(cornersIn(0xFFB5E61D), (std::set<std::pair<float, float>>{{120, 370},
                                                                        {170, 370},
                                                                        {120, 390},
                                                                        {170, 390},
                                                                        {119.5f, 389.5f},
                                                                        {169.5f, 389.5f},
                                                                        {119.5f, 369.5f}}));
}

TEST(MapMenu, LayerKeys) {
    OpenSubMenu open(MenuPanel::map, [](GameScene& scene) { scene.getPlayer()->layer = 0; });
    MapMenu& map = open.menu->mapMenu;
    ASSERT_GE(map.layerCount, 2);
    EXPECT_EQ(map.shownLayer, 0);
    open.step(press({UIKey::Down}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    for (int layer = 1; layer < map.layerCount; ++layer) {
        open.step(press({UIKey::Up}));
    }
    EXPECT_EQ(map.shownLayer, map.layerCount - 1);
    open.step(press({UIKey::Up}));
    EXPECT_EQ(map.shownLayer, map.layerCount - 1);
    EXPECT_EQ(takeSounds().back(), ngSound);
    open.step(press({UIKey::Down}));
    EXPECT_EQ(map.shownLayer, map.layerCount - 2);
    EXPECT_EQ(takeSounds(), std::vector{cursorSound});
}

} // namespace
} // namespace tesk
