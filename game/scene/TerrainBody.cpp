/*
 * Moves a box by one frame of velocity along one of three paths: staying put at rest, plain
 * addition for a body that does not collide, or a TerrainSweep.
 */
#include "game/scene/TerrainBody.h"

#include "game/scene/TerrainSweep.h"

#include <cmath>

namespace tesk {

void TerrainBody::moveAndCollide(const TerrainLine* lines, std::int32_t count) {
    hitTerrain = false;
    onMarkedWall = false;
    layerPassMask = 0;
    riseLeft = riseRight = -1;
    if (std::hypot(static_cast<double>(vx), static_cast<double>(vy)) < 0.005) {
        // At rest: the contact values of the last move stay.
        lastMoveX = vx;
        lastMoveY = vy;
        return;
    }
    // The sweep raises these to the strongest contact, so they have to start at zero.
    leftWallFriction = rightWallFriction = ceilingFriction = floorFriction = 0;
    floorNormalY = 0;
    if (!collides) {
        x += vx;
        y += vy;
        lastMoveX = vx;
        lastMoveY = vy;
        return;
    }
    TerrainSweep(*this, lines, count).run();
}

} // namespace tesk
