/*
 * Keeps the cells of Saki's cast pose and passes them to drawPose() with the action's frame, so
 * the pose follows that action's own counter.
 */
#include "game/saki_skill/SakiCast.h"

#include "game/player/PoseCells.h"

#include <array>

namespace tesk::saki_skill {
namespace {

constexpr std::array<PoseCell, 4> attack7Cells{{{1, 0, 0}, {3, 128, 0}, {5, 0, 128}, {5, 128, 128}}};
constexpr PoseTable attack7Pose{34, 128, 128, attack7Cells};

} // namespace

void drawAttack7(const ArtAction& action, vx::game::Graphics3D& graphics) {
    drawPose(graphics, action.heroine(), attack7Pose, action.frame);
}

} // namespace tesk::saki_skill
