#pragma once
// The settings screen over the title or the in-game menu: the three volumes, keyboard or pad for
// the seven action keys and their assignment, and the screen mode of the next start. Every change
// goes into the configuration record at once (written at exit); volumes also to the sound manager.
#include "game/ui/MenuKeys.h"

#include "engine/core/SharedPtr.h"
#include "engine/game/Color.h"
#include "engine/game/Panel.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace vx::game {
class Font;
class Image;
} // namespace vx::game

namespace tesk {

class ConfigPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t rowCount = 14;
    enum Row : std::int32_t {
        bgmRow = 1,
        seRow = 2,
        voiceRow = 3,
        inputRow = 4,
        firstKeyRow = 5,
        lastKeyRow = 11,
        screenRow = 12,
        backRow = 13
    };

    ConfigPanel();
    ~ConfigPanel() = default;

    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;
    // One frame with these keys.
    void step(const MenuKeys& keys);

    std::int32_t row() const { return row_; }
    bool capturing() const { return capturing_; }
    bool padMode() const { return padMode_; }
    std::int32_t fade() const { return fade_; }
    std::int32_t inputGuard() const { return inputGuard_; }

private:
    void moveCursor(const MenuKeys& keys);
    void capture(const MenuKeys& keys);
    void browse(const MenuKeys& keys);
    void changeVolume(std::int32_t step);
    void playCursorSound();
    // A text image, made again only when its text or colour changes.
    const vx::SharedPtr<vx::game::Image>& textImage(std::size_t slot, const std::u16string& text,
                                                    vx::game::Color colour);
    void drawText(vx::game::Graphics2D& graphics, std::size_t slot, const std::u16string& text, float x,
                  float y, vx::game::Color colour = 0xFFFFFFFF);

    vx::game::Font* font_;
    vx::SharedPtr<vx::game::Image> background_, cursorMark_, barImage_, knobImage_;
    std::array<vx::SharedPtr<vx::game::Image>, rowCount> rowImages_;
    float cursorX_ = 60.0f;
    float cursorY_ = 120.0f;
    bool capturing_ = false;
    std::int32_t inputGuard_ = 0;
    std::int32_t fade_ = 0;
    std::int32_t fadeTarget_ = 100;
    std::int32_t row_ = 0;
    std::int32_t holdFrames_ = 0;
    bool padMode_ = false;
    std::map<std::size_t, std::pair<std::pair<std::u16string, std::uint32_t>, vx::SharedPtr<vx::game::Image>>>
        texts_;
};

// The number as decimal text.
std::u16string toDecimalText(int value);

} // namespace tesk
