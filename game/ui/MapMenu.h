#pragma once
// The stage map sub-menu: the stage's map rectangles and triangles as one outline per layer, the
// shown layer highlighted (Up and Down), zoom held on Left and Right, the heroine marked.
#include "game/ui/MenuKeys.h"
#include "game/ui/MenuSubState.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

// The part of the stage shown in the 760 x 450 map area: world origin (bottom-left) and pixels per
// world unit. The view follows the heroine at (px, py) and stops at the stage's edges.
struct MapView {
    float ox, oy, scale;
};
MapView computeMapView(float left, float bottom, float width, float height, float zoom, float px, float py);

class MapMenu : public MenuSubState {
public:
    explicit MapMenu(MenuPanel& owner);
    void update(const MenuKeys& keys);
    void draw(vx::game::Graphics2D& graphics);

    MapView view() const;

    float mapLeft, mapBottom, mapWidth, mapHeight;
    int layerCount;
    float maxZoom;
    int shownLayer;
    float zoom = 1.0f;

private:
    void drawLayer(vx::game::Graphics2D& graphics, const MapView& v, int layer) const;
    void drawMarker(vx::game::Graphics2D& graphics, const MapView& v) const;
    void drawHints(vx::game::Graphics2D& graphics) const;

    vx::SharedPtr<vx::game::Image> baseImage_, layerHint_, zoomHint_;
};

} // namespace tesk
