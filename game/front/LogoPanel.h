#pragma once
// The first screen: the maker's logo faded in and out with one of the heroines' title voices, then
// the title screen.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <cstdint>
#include <optional>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class LogoPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t voiceFrame = 10;
    static constexpr std::int32_t switchFrame = 100;

    LogoPanel();
    ~LogoPanel() = default;

    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    // Grey level of the fade at a frame; empty when the logo is drawn untinted.
    static std::optional<int> fadeLevel(std::int32_t frame);

private:
    vx::SharedPtr<vx::game::Image> logo_;
    std::int32_t frame_ = 0;
};

} // namespace tesk
