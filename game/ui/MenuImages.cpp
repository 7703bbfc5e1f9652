/*
 * Makes the pictures and texts that menu screens show and draws them at a corner or centred. The
 * two makers hand back shared pointers for the screen to keep, and the two draw helpers take those
 * same pointers.
 */
#include "game/ui/MenuImages.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "game/scene/Screen.h"

namespace tesk {

vx::SharedPtr<vx::game::Image> menuFile(const char16_t* name) {
    return vx::makeShared<vx::game::FileImage>(name);
}

// Builds a new image object on each call, so make it when the text changes and keep the pointer.
vx::SharedPtr<vx::game::Image> menuText(const vx::WString& value, vx::game::Font* font,
                                        vx::game::Color colour) {
    return vx::makeShared<vx::game::StringImage>(value, font, colour);
}

void drawMenuImage(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, float x,
                   float y) {
    graphics.drawImage(image, false, x, y);
}

void drawMenuImageCentred(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, int x,
                          int y) {
    // A null pointer draws nothing, so an optional image needs no check by the caller.
    if (image) {
        drawCentred(graphics, image, x, y);
    }
}

} // namespace tesk
