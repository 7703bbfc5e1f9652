#pragma once
// A black overlay over a cut (an event's end, a new scene, a stage change): it fades in over the
// first frames and out over the last ones while the scene behind keeps running without input,
// then closes itself.
#include "engine/core/SharedPtr.h"
#include "engine/game/Color.h"
#include "engine/game/Panel.h"

#include <cstdint>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class GameScene;

class DarkPanel final : public vx::game::Panel {
public:
    // Fade lengths of 0 or less mean no fade at that end.
    DarkPanel(GameScene& scene, std::int32_t totalFrames, std::int32_t fadeInFrames,
              std::int32_t fadeOutFrames);
    ~DarkPanel() = default;

    // Mutes the heroine's landing, steps the scene with input off, and closes once totalFrames
    // updates have run.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    std::int32_t frame() const { return frame_; }
    // The tint the image is drawn with in a frame: its alpha scaled by the fade-in, then by the
    // fade-out, each as frames * 255 / fade length.
    static vx::game::Color fadedTint(vx::game::Color tint, std::int32_t frame, std::int32_t totalFrames,
                                     std::int32_t fadeInFrames, std::int32_t fadeOutFrames);

private:
    GameScene& scene_;
    std::int32_t frame_ = 0;
    std::int32_t totalFrames_;
    std::int32_t fadeInFrames_;
    std::int32_t fadeOutFrames_;
    vx::SharedPtr<vx::game::Image> image_;
};

} // namespace tesk
