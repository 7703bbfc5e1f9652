#pragma once
// The manual: five pages turned with Left and Right (or Decide), each turn sliding the new page
// in over 20 frames with a paper sound; Decide on the last page, Cancel or Menu close it.
#include "game/ui/MenuKeys.h"

#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <array>
#include <cstdint>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class TutorialPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t pageCount = 5;
    static constexpr std::int32_t slideFrames = 20;

    // Plays the enter sound.
    TutorialPanel();
    ~TutorialPanel() = default;

    // Runs whether front-most or not.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;
    void step(const MenuKeys& keys);

    // Left edges of the outgoing and the current page in this frame; the outgoing page is -1
    // without a slide.
    struct PagePlacement {
        std::int32_t outgoing;
        float outgoingX, currentX;
    };
    PagePlacement placement() const;

    std::int32_t page = 0;
    std::int32_t openDelay = 10;
    std::int32_t closeDelay = 0;
    std::int32_t slideFromRight = 0;
    std::int32_t slideFromLeft = 0;

private:
    void turn(int step);

    std::array<vx::SharedPtr<vx::game::Image>, pageCount> pages_;
};

} // namespace tesk
