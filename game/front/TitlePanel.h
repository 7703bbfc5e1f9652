#pragma once
// The title screen: start, settings and end, with the title music. Start fades out into the
// save-slot screen; end closes every panel, which ends the program.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <cstdint>
#include <optional>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class TitlePanel final : public vx::game::Panel {
public:
    // Cursor values of the three entries.
    static constexpr std::int32_t start = 0;
    static constexpr std::int32_t settings = 2;
    static constexpr std::int32_t end = 4;
    static constexpr std::int32_t fadeInLength = 20;
    static constexpr std::int32_t exitLength = 20;

    // Restarts the title music from its beginning, cutting any fade.
    TitlePanel();
    ~TitlePanel() = default;

    // Reads input only while front-most, after the fade-in and not during the exit countdown.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    std::int32_t cursor() const { return cursor_; }
    // Grey level of the fade; empty when drawn untinted.
    std::optional<int> fadeLevel() const;

private:
    void readMenuKeys();
    void decide();

    vx::SharedPtr<vx::game::Image> titleImage_;
    vx::SharedPtr<vx::game::Image> cursorImage_;
    std::int32_t cursor_ = start;
    std::int32_t fadeInFrames_ = fadeInLength;
    std::int32_t exitCountdown_ = 0;
};

} // namespace tesk
