#pragma once
// A yes/no question box: Left and Right toggle the answer (cursor on no at the start), Decide
// answers, Cancel answers no. It fades in over ten frames; no fades it out, yes fades the screen
// to black before the asker acts. No key counts while a fade runs.
#include "game/ui/MenuKeys.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

class YesNoQuestion {
public:
    static constexpr std::int32_t fadeFrames = 10;
    enum class Outcome { none, closed, accepted };

    // noFrames: the fade-out after no; plays the enter sound.
    YesNoQuestion(const char16_t* background, std::int32_t noFrames);

    // closed or accepted in the frame its fade ends.
    Outcome step(const MenuKeys& keys);
    // The box centred on the screen, the caption (if any) centred at (400, 250), the cursor and
    // the black of an accepted answer.
    void draw(vx::game::Graphics2D& graphics) const;

    bool yesSelected = false;
    std::int32_t openDelay = fadeFrames;
    std::int32_t closeDelay = 0;
    std::int32_t acceptDelay = 0;
    vx::SharedPtr<vx::game::Image> caption;

private:
    std::int32_t noFrames_;
    vx::SharedPtr<vx::game::Image> background_, cursor_;
};

} // namespace tesk
