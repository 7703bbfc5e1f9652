#pragma once
// The save-slot screen: three slots with the date and play time of their saves, or free or
// unreadable. Decide fades out into the in-game panel of the slot; Cancel goes back to the title.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vx::game {
class Font;
class Image;
} // namespace vx::game

namespace tesk {

class SaveSelectPanel final : public vx::game::Panel {
public:
    static constexpr int slotCount = 3;
    static constexpr std::int32_t inputFrame = 20;
    static constexpr std::int32_t fadeInLength = 40;
    static constexpr std::int32_t exitLength = 20;

    // Makes the "save" folder when it is missing and reads the three slot files' labels.
    SaveSelectPanel();
    ~SaveSelectPanel() = default;

    // Runs whether or not the panel is front-most.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    int cursor() const { return cursor_; }
    // Grey level of the fade; empty when drawn untinted.
    std::optional<int> fadeLevel() const;

private:
    struct SlotImages {
        vx::SharedPtr<vx::game::Image> label;    // the date, "New Game" or the unreadable text
        vx::SharedPtr<vx::game::Image> playTime; // empty unless saved
    };

    void readMenuKeys();
    void enterGame();
    void drawSlot(vx::game::Graphics2D& graphics, int slot) const;

    std::int32_t frame_ = 0;
    int cursor_ = 0;
    std::int32_t exitCountdown_ = 0;
    vx::SharedPtr<vx::game::Image> background_;
    std::array<SlotImages, slotCount> slots_;
    vx::game::Font* font_;
};

} // namespace tesk
