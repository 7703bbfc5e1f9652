#pragma once
// The world map of the base: the base, the woods and the cave (opened by progress flag 1), a frame
// on the destination under the cursor (red until the destination is done), and a stage change 20
// frames after the choice; Cancel travels to the base.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class GameScene;

// The keys of one frame as the map reads them.
struct WorldMapKeys {
    bool left = false, right = false, up = false, down = false, decide = false;
};
// The destination open under the progress flags.
bool isWorldDestinationOpen(std::int32_t index, const std::bitset<4>& flags);
// The cursor after this frame's keys (first matching key only); chosen is set by Decide.
struct WorldMapMove {
    std::int32_t cursor;
    bool moved;
    bool chosen;
};
WorldMapMove moveWorldCursor(std::int32_t cursor, const WorldMapKeys& keys, const std::bitset<4>& flags);

class WorldMapPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t inputDelay = 20;
    static constexpr std::int32_t fadeInFrames = 40;
    static constexpr std::int32_t leaveFrames = 20;

    explicit WorldMapPanel(GameScene& scene);
    ~WorldMapPanel() = default;

    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;
    bool isDestinationOpen(std::int32_t index) const;

    std::int32_t cursor() const { return cursor_; }
    std::int32_t countdown() const { return countdown_; }
    std::int32_t chosenDestination() const { return chosenDestination_; }
    // The grey level (0..255) of this frame's fade; 255 when none runs.
    std::int32_t brightness() const;

private:
    GameScene& scene_;
    std::int32_t frameCounter_ = 0;
    std::int32_t cursor_ = 0;
    std::int32_t chosenDestination_ = 0;
    std::int32_t countdown_ = 0;
    vx::SharedPtr<vx::game::Image> worldImage_, blueFrame_, redFrame_;
    std::array<vx::SharedPtr<vx::game::Image>, 3> icons_;
};

} // namespace tesk
