#pragma once
// The trip back to the base: the question "拠点に戻りますか？" (yes writes the asker's flag) and the
// trip itself, which may let the game run for a start delay, fades to black over 30 frames,
// changes to the base and fades back over 30.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <cstdint>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class GameScene;

class AskReturnKyotenPanel final : public vx::game::Panel {
public:
    // Opens with the cursor on no; plays the enter sound.
    explicit AskReturnKyotenPanel(bool* requestFlag);
    ~AskReturnKyotenPanel() = default;

    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    bool yesSelected() const { return yesSelected_; }

private:
    bool* requestFlag_;
    bool yesSelected_ = false;
    vx::SharedPtr<vx::game::Image> backgroundImage_, questionText_, cursorImage_;
    std::int32_t openDelay_ = 10;
    std::int32_t closeDelay_ = 0;
    std::int32_t acceptDelay_ = 0;
};

class KyotenReturnPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t fadeFrames = 30;

    explicit KyotenReturnPanel(GameScene& scene, std::int32_t startDelay = 0);
    ~KyotenReturnPanel() = default;

    // Runs whether front-most or not; the scene is stepped (with input) during the start delay
    // only while this panel is front-most.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    std::int32_t frame() const { return frame_; }
    // The black's alpha in this frame, -1 while nothing is drawn.
    std::int32_t blackAlpha() const;

private:
    GameScene* scene_;
    std::int32_t frame_ = 0;
    std::int32_t startDelay_;
};

} // namespace tesk
