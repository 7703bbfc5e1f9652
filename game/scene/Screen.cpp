/*
 * Fades edit the batch's tint in place: a ScopedTint copies the tint when built, its methods
 * change the live one, and its destructor writes the copy back, so nested scopes must end in
 * reverse order.
 */
#include "game/scene/Screen.h"

#include "engine/game/Graphics2D.h"
#include "engine/game/Image.h"
#include "engine/game/Window.h"

#include <algorithm>

namespace tesk {

ScopedTint::ScopedTint(vx::game::Graphics2D& graphics) : graphics_(graphics), saved_(graphics.tint) {}

ScopedTint::~ScopedTint() {
    graphics_.tint = saved_;
}

void ScopedTint::grey(std::optional<int> level) {
    if (!level) {
        return;
    }
    const auto c = static_cast<std::uint32_t>(std::clamp(*level, 0, 255));
    graphics_.tint.modulate(vx::game::Color::fromArgb(255, c, c, c));
}

void ScopedTint::scaleAlpha(int a) {
    graphics_.tint = scaledAlpha(graphics_.tint, a);
}

vx::game::Color scaledAlpha(vx::game::Color color, int a) {
    // Tested before the cast, since a negative a would wrap to a huge unsigned factor. Alpha 200
    // with a = 128 gives 25600 / 255 = 100.
    const std::uint32_t alpha = a <= 0 ? 0 : color.alpha() * static_cast<std::uint32_t>(a) / 255;
    return vx::game::Color((color.value & 0x00FFFFFF) | std::min<std::uint32_t>(alpha, 255) << 24);
}

void drawCentred(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, int x, int y) {
    const vx::game::ImageSize size = image->getSize();
    graphics.drawImage(image, false, static_cast<float>(x - static_cast<int>(size.width / 2)),
                       static_cast<float>(y - static_cast<int>(size.height / 2)));
}

void fillScreen(vx::game::Graphics2D& graphics, vx::game::Color color) {
    graphics.fillRect(color, 0.0f, 0.0f, 800.0f, 600.0f);
}

int exitFadeLevel(int countdown, int length) {
    // At length 30 this falls from 246 at countdown 30 to 0 at countdown 1; length must not be 0.
    return (countdown - 1) * 255 / length;
}

void replaceScreens(const vx::SharedPtr<vx::game::Panel>& next) {
    vx::game::Window& window = vx::game::Window::instance();
    // Closing comes first, or the new screen would be closed too.
    window.closeChildren();
    window.addChild(next);
}

} // namespace tesk
