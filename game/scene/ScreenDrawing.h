#pragma once
// Drawing of the full-screen panels: fades through the 2D batch's tint, changed for the duration of
// one panel's drawing and put back afterwards (so a fade combines with any tint already set), and
// images centred on a point.
#include "engine/core/SharedPtr.h"
#include "engine/game/Color.h"

#include <boost/noncopyable.hpp>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

class ScopedTint : private boost::noncopyable {
public:
    explicit ScopedTint(vx::game::Graphics2D& graphics);
    ~ScopedTint();

    // Darkens by grey level 0..255 (255 changes nothing).
    void grey(int level);
    // The tint's alpha times a / 255, truncated; 0 when a <= 0.
    void scaleAlpha(int a);

private:
    vx::game::Graphics2D& graphics_;
    vx::game::Color saved_;
};

// The alpha rule of scaleAlpha on one colour.
vx::game::Color scaledAlpha(vx::game::Color color, int a);

// The image's centre on (x, y), with its half size taken in whole pixels.
void drawCentred(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, int x, int y);
// A rectangle of one colour over the whole 800 x 600 screen.
void fillScreen(vx::game::Graphics2D& graphics, vx::game::Color color);

} // namespace tesk
