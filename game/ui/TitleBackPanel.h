#pragma once
// The question whether to leave the game for the title: no fades it out and the menu resumes; yes
// fades to black, closes every panel (the game with its scene, unsaved) and starts the title.
#include "game/ui/MenuKeys.h"

#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <cstdint>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class TitleBackPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t fadeFrames = 10;

    // Opens with the cursor on no; plays the enter sound.
    TitleBackPanel();
    ~TitleBackPanel() = default;

    // Runs whether front-most or not.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;
    void step(const MenuKeys& keys);

    bool yesSelected() const { return yesSelected_; }
    std::int32_t closeDelay() const { return closeDelay_; }
    std::int32_t leaveDelay() const { return leaveDelay_; }

private:
    bool yesSelected_ = false;
    vx::SharedPtr<vx::game::Image> backgroundImage_, cursorImage_;
    std::int32_t openDelay_ = fadeFrames;
    std::int32_t closeDelay_ = 0;
    std::int32_t leaveDelay_ = 0;
};

} // namespace tesk
