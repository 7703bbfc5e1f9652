#pragma once
// The moving box that the terrain sweep works on: position, size, velocity, the one-move requests
// and the contact values a move leaves for the next step. Character derives from it.
#include "game/scene/TerrainLine.h"

#include <cstdint>

namespace tesk {

class TerrainBody {
public:
    // One frame of movement against the given lines of the body's layer (count may be 0).
    void moveAndCollide(const TerrainLine* lines, std::int32_t count);

    // Box and motion.
    float width = 0.0f;
    float height = 0.0f;
    bool collides = true; // false: a move only adds the velocity to the position
    float x = 0.0f;       // centre of the box
    float y = 0.0f;
    float vx = 0.0f; // per frame
    float vy = 0.0f;
    float lastMoveX = 0.0f; // velocity left after the last move
    float lastMoveY = 0.0f;
    float pushX = 0.0f; // the horizontal push of the body's own logic this frame

    // Contact values of the last move.
    float leftWallFriction = 0.0f;
    float rightWallFriction = 0.0f;
    float ceilingFriction = 0.0f;
    float floorFriction = 0.0f;
    float riseLeft = 0.0f; // 1 blocked, > 0 uphill, < 0 downhill, -1 nothing found
    float riseRight = 0.0f;
    std::int32_t layerPassMask = 0;
    bool hitTerrain = false;
    bool onMarkedWall = false;
    float floorNormalY = 0.0f; // above 0.88 the body stands on the ground

    // Requests for the next move only; every move resets them to these values.
    bool stopOnHit = false;
    bool stopOnFloor = false;
    bool followSlopes = true;
    bool stopAtLedge = false;

    // Friction of the next move.
    float frictionScaleMoving = 1.2f;
    float frictionScaleResting = 1.2f;
    bool terrainFriction = true;
    float frictionAmount = 0.0f;
};

} // namespace tesk
