#pragma once
// What the full-screen panels share: fades through the 2D batch's tint, changed for the duration of
// one panel's drawing and put back afterwards (so a fade combines with any tint already set),
// images centred on a point, and the hand-over from one screen to the next.
#include "engine/core/SharedPtr.h"
#include "engine/game/Color.h"

#include <optional>

#include <boost/noncopyable.hpp>

namespace vx::game {
class Graphics2D;
class Image;
class Panel;
} // namespace vx::game

namespace tesk {

class ScopedTint : private boost::noncopyable {
public:
    explicit ScopedTint(vx::game::Graphics2D& graphics);
    ~ScopedTint();

    // Darkens by grey level 0..255 (255 changes nothing); no level, no change.
    void grey(std::optional<int> level);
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

// The grey level of a fade to black over an exit countdown of length frames, at countdown >= 1.
int exitFadeLevel(int countdown, int length);

// Closes every panel of the Window and adds the next screen, which joins at the end of the tree
// update in progress.
void replaceScreens(const vx::SharedPtr<vx::game::Panel>& next);

} // namespace tesk
