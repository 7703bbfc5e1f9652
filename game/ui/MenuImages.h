#pragma once
// The images every menu screen makes: archive pictures and white (or coloured) text.
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/Color.h"

namespace vx::game {
class Font;
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

inline constexpr vx::game::Color menuWhite = 0xFFFFFFFF;

vx::SharedPtr<vx::game::Image> menuFile(const char16_t* name);
vx::SharedPtr<vx::game::Image> menuText(const vx::WString& value, vx::game::Font* font,
                                        vx::game::Color colour = menuWhite);
// Nothing for an empty image.
void drawMenuImage(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, float x,
                   float y);
void drawMenuImageCentred(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, int x,
                          int y);

} // namespace tesk
