/*
 * Draws the stage's layers as a zoomable map that follows the heroine. The constructor copies the
 * stage's bounds and layer count, update changes only the shown layer and the zoom, and each draw
 * computes one MapView from the heroine's current position. Layers and marker all use that view,
 * which holds the world point at the area's lower left corner and the pixels per world unit.
 */
#include "game/ui/MapMenu.h"

#include "engine/game/Graphics2D.h"
#include "game/front/FrontEndSound.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"
#include "game/scene/Stage.h"
#include "game/scene/StageMap.h"
#include "game/ui/MenuImages.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr float areaLeft = 20.0f;
constexpr float areaBottom = 550.0f;
constexpr float areaWidth = 760.0f;
constexpr float areaHeight = 450.0f;
constexpr float zoomStep = 0.02f;
constexpr vx::game::Color shownColour = vx::game::Color::fromArgb(255, 181, 230, 29);
constexpr vx::game::Color otherColour = vx::game::Color::fromArgb(96, 255, 255, 255);
constexpr vx::game::Color markerColour = vx::game::Color::fromArgb(255, 237, 28, 36);
constexpr vx::game::Color otherMarkerColour = vx::game::Color::fromArgb(255, 185, 122, 87);

// The origin along one axis: the view follows p and stops at both ends.
float clampOrigin(float p, float m, float extent, float visible) {
    const float d = p - m;
    if (d <= visible / 2.0f) {
        return m;
    }
    if (d + visible / 2.0f > extent) {
        return m + extent - visible;
    }
    return p - visible / 2.0f;
}

} // namespace

MapView computeMapView(float left, float bottom, float w, float h, float zoom, float px, float py) {
    MapView v{};
    // The map's shape decides which axis fits the area exactly at zoom 1: the width for maps wider
    // than 760:450, otherwise the height. The scale has to be set first, since both origins depend
    // on it.
    if (w / h > areaWidth / areaHeight) {
        v.scale = areaWidth / (w / zoom);
        // A map shorter than the area is centred by moving the origin below its bottom. For 7600
        // by 1000 at zoom 1 the scale is 0.1 and the height 100 px, so the origin drops by 350 *
        // 0.5 / 0.1 = 1750 units.
        v.oy = h * v.scale < areaHeight ? bottom - (areaHeight - h * v.scale) * 0.5f / v.scale
                                        : clampOrigin(py, bottom, h, areaHeight / v.scale);
        v.ox = clampOrigin(px, left, w, w / zoom);
    } else {
        v.scale = areaHeight / (h / zoom);
        v.ox = w * v.scale < areaWidth ? left - (areaWidth - w * v.scale) * 0.5f / v.scale
                                       : clampOrigin(px, left, w, areaWidth / v.scale);
        v.oy = clampOrigin(py, bottom, h, h / zoom);
    }
    return v;
}

MapMenu::MapMenu(MenuPanel& owner)
    : MenuSubState(owner), baseImage_(menuFile(u"data/menu/menu_map.png")),
      layerHint_(menuText(u"レイヤーの切り替え", owner.textFont)),
      zoomHint_(menuText(u"縮小/拡大", owner.textFont)) {
    const Stage& stage = *owner.scene->getStage();
    mapLeft = stage.xMin;
    mapBottom = stage.yMin;
    mapWidth = stage.xMax - stage.xMin;
    // Leaves 500 units of room above the stage's upper bound.
    mapHeight = stage.yMax - stage.yMin + 500.0f;
    layerCount = stage.getLayerCount();
    // 12160 by 7200 has the proportions of the 760 by 450 area, so full zoom on a larger map ends
    // at 1/16 px per unit. A map within that size has a limit of 1 and cannot be zoomed.
    maxZoom = std::max({1.0f, mapWidth / 12160.0f, mapHeight / 7200.0f});
    shownLayer = owner.scene->getPlayer()->layer;
}

MapView MapMenu::view() const {
    const PlayerCharacter& heroine = *panel->scene->getPlayer();
    return computeMapView(mapLeft, mapBottom, mapWidth, mapHeight, zoom, heroine.x, heroine.y);
}

void MapMenu::update(const MenuKeys& keys) {
    if (runDelays()) {
        return;
    }
    if (keys.isPressed(UIKey::Cancel)) {
        handBack();
        return;
    }
    if (keys.isPressed(UIKey::Up)) {
        // The shown layer stays between 0 and layerCount - 1; a key at either end only plays the
        // refusal sound.
        const bool can = shownLayer < layerCount - 1;
        shownLayer += can ? 1 : 0;
        playMenuSound(can ? MenuSound::cursor : MenuSound::ng);
    } else if (keys.isPressed(UIKey::Down)) {
        const bool can = shownLayer >= 1;
        shownLayer -= can ? 1 : 0;
        playMenuSound(can ? MenuSound::cursor : MenuSound::ng);
    }
    // Zoom reads held keys and moves 0.02 a frame, so going from 1 to 2 takes about 50 frames. It
    // is separate from the layer keys, and both can act in the same frame.
    if (keys.isHeld(UIKey::Left)) {
        zoom = std::max(1.0f, zoom - zoomStep);
    } else if (keys.isHeld(UIKey::Right)) {
        zoom = std::min(maxZoom, zoom + zoomStep);
    }
}

void MapMenu::drawLayer(vx::game::Graphics2D& graphics, const MapView& v, int g) const {
    const Stage& stage = *panel->scene->getStage();
    const vx::game::Color colour = g == shownLayer ? shownColour : otherColour;
    const auto shift = static_cast<float>(g);
    // Each layer sits 1 px further right and 2 px higher than the one below, so overlapping layers
    // stay distinguishable. World y grows upwards and screen y downwards, hence the subtraction in
    // sy.
    const auto sx = [&](float x) { return areaLeft + (x - v.ox) * v.scale + shift; };
    const auto sy = [&](float y) { return areaBottom - (y - v.oy) * v.scale - 2.0f * shift; };
    // Rectangles at their exact corners; only the triangles take the half-pixel shift.
    for (const MapRect& r : stage.getMapRects(g)) {
        const float left = sx(r.x);
        // With y flipped, the rectangle's upper world edge is its top on screen.
        const float top = sy(r.y + r.h);
        // At least 1 px each way, so thin floors and walls do not vanish at small scales.
        graphics.fillQuad(colour, left, top, left + std::max(r.w * v.scale, 1.0f),
                          top + std::max(r.h * v.scale, 1.0f));
    }
    for (const MapTriangle& t : stage.getMapTriangles(g)) {
        graphics.fillTriangle(colour, sx(t.x1) - 0.5f, sy(t.y1) - 0.5f, sx(t.x2) - 0.5f, sy(t.y2) - 0.5f,
                              sx(t.x3) - 0.5f, sy(t.y3) - 0.5f);
    }
}

void MapMenu::drawMarker(vx::game::Graphics2D& graphics, const MapView& v) const {
    const PlayerCharacter& heroine = *panel->scene->getPlayer();
    const auto l = static_cast<float>(heroine.layer);
    // Repeats the layer shift and the half pixel of drawLayer, so the marker lines up with the
    // heroine's own layer; a change to one needs the same change in the other.
    const float x = areaLeft + (heroine.x - v.ox) * v.scale + l - 0.5f;
    const float y = areaBottom - (heroine.y - v.oy) * v.scale - 2.0f * l - 0.5f;
    // The triangle points down, its tip 5 px below the computed position.
    graphics.fillTriangle(heroine.layer == shownLayer ? markerColour : otherMarkerColour, x - 5.0f, y - 5.0f,
                          x + 5.0f, y - 5.0f, x, y + 5.0f);
}

void MapMenu::drawHints(vx::game::Graphics2D& graphics) const {
    // The first pair of arrows points up and down for the layer keys, the second left and right
    // for the zoom keys.
    graphics.fillTriangle(menuWhite, 85.0f, 577.0f, 95.0f, 577.0f, 90.0f, 567.0f);
    graphics.fillTriangle(menuWhite, 85.0f, 583.0f, 95.0f, 583.0f, 90.0f, 593.0f);
    drawCentred(graphics, layerHint_, 200, 580);
    graphics.fillTriangle(menuWhite, 467.0f, 575.0f, 467.0f, 585.0f, 457.0f, 580.0f);
    graphics.fillTriangle(menuWhite, 473.0f, 575.0f, 473.0f, 585.0f, 483.0f, 580.0f);
    drawCentred(graphics, zoomHint_, 550, 580);
}

void MapMenu::draw(vx::game::Graphics2D& graphics) {
    if (!active) {
        return;
    }
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    graphics.drawImage(baseImage_, false, 0.0f, 0.0f);
    const platform::gfx::Viewport saved = graphics.viewport();
    // The same rectangle as the area constants: left 20 and bottom 100 + 450 = 550. They have to
    // change together.
    graphics.setViewport(20, 100, 760, 450);
    const MapView v = view();
    // Runs from the highest layer down, so layer 0 is painted over the others and the marker over
    // them all.
    for (int g = layerCount - 1; g >= 0; --g) {
        drawLayer(graphics, v, g);
    }
    drawMarker(graphics, v);
    // The hints lie below y 550, outside the map's viewport, so the saved one must be back before
    // they are drawn.
    graphics.setViewport(saved.x, saved.y, saved.width, saved.height);
    drawHints(graphics);
}

} // namespace tesk
