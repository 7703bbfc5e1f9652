#pragma once
// The screen of a lost play-through: the scene runs on without input while the screen darkens, the
// picture of the heroine who was playing fades in, and from frame 180 the player restarts the slot
// (R, or Decide with RestartWithOK) or returns to the title (T), prompted by the restart picture.
// The last choice switches 120 frames after it was made.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <cstdint>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class GameScene;

class GameOverPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t sceneFrames = 120; // the scene steps while frame is below this
    static constexpr std::int32_t darkenFrames = 60;
    static constexpr std::int32_t choiceFrame = 180;
    static constexpr std::int32_t exitFadeFrames = 120;

    // The scene belongs to the in-game panel, which goes in the same tree update as this one.
    GameOverPanel(GameScene& scene, bool seraActive);
    ~GameOverPanel() = default;

    // Runs whether or not the panel is front-most.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    std::int32_t frame() const { return frame_; }
    std::int32_t exitFrame() const { return exitFrame_; }
    bool toTitle() const { return toTitle_; }
    bool exitRequested() const { return exitRequested_; }

private:
    void readChoice();
    void leave();
    void drawRestartPrompt(vx::game::Graphics2D& graphics);

    GameScene& scene_;
    std::int32_t frame_ = 0;
    std::int32_t exitFrame_ = 0;
    bool toTitle_ = false;
    bool exitRequested_ = false;
    vx::SharedPtr<vx::game::Image> heroImage_;
    vx::SharedPtr<vx::game::Image> restartImage_;
};

} // namespace tesk
