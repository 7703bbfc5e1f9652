#pragma once
// The question whether to leave the game for the title: no fades it out and the menu resumes; yes
// fades to black, closes every panel (the game with its scene, unsaved) and starts the title.
#include "game/ui/MenuKeys.h"
#include "game/ui/YesNoQuestion.h"

#include "engine/game/Panel.h"

#include <cstdint>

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

    bool yesSelected() const { return question_.yesSelected; }
    std::int32_t closeDelay() const { return question_.closeDelay; }
    std::int32_t leaveDelay() const { return question_.acceptDelay; }

private:
    YesNoQuestion question_;
};

} // namespace tesk
