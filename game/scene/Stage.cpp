/*
 * Answers terrain queries from the loaded map and moves the camera. Each update eases the follow
 * point, depth, look-ahead and height toward values taken from the heroine, her target and the
 * keys; drawing then joins them with the scene's shake into one eye position. The order inside
 * updateCamera matters, because the height uses the depth offset and crouch lowering worked out
 * just before it. The scene needs a heroine before the camera runs.
 */
#include "game/scene/Stage.h"

#include "engine/game/Graphics3D.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tesk {
namespace {

// One step of at most `step` from `value` toward `wanted`; lands on it when the step reaches.
float easeToward(float value, float wanted, float step) {
    const float diff = std::fabs(wanted - value);
    // Without this the value would overshoot and swing around the target.
    if (step > diff) {
        return wanted;
    }
    return value < wanted ? value + step : value - step;
}

float distance(float ax, float ay, float bx, float by) {
    return std::hypot(bx - ax, by - ay);
}

template <class T>
const MapVector<T>& emptyVector() {
    // One shared instance per record type, so the getters can return a reference even for a layer
    // that does not exist.
    static const MapVector<T> vector;
    return vector;
}

struct StartRow {
    int stageId;
    StagePosition position;
};

constexpr StartRow startRows[] = {
    {0, {6400.0f, 81.0f}},
    {100, {6400.0f, 81.0f}},
    {1, {0.0f, -19.0f}},
    {102, {27000.0f, 2000.0f}},
};

} // namespace

StagePosition Stage::getStartPosition(int stageId) {
    for (const StartRow& row : startRows) {
        if (row.stageId == stageId) {
            return row.position;
        }
    }
    // An id without a row, such as 2 or 101, starts at (0, 0).
    return {};
}

void Stage::update() {
    updateCamera();
}

void Stage::draw(vx::game::Graphics3D& graphics) {
    applyCamera(graphics);
}

int Stage::getLayerCount() const {
    return static_cast<int>(map.layers.size());
}

const MapVector<TerrainLine>& Stage::getTerrainLines(int layer) const {
    // The count is virtual, so an override reporting more layers than the map holds must override
    // this getter too.
    if (layer < 0 || layer >= getLayerCount()) {
        return emptyVector<TerrainLine>();
    }
    return map.layers[static_cast<std::size_t>(layer)].lines;
}

const MapVector<MapRect>& Stage::getMapRects(int layer) const {
    if (layer < 0 || layer >= getLayerCount()) {
        return emptyVector<MapRect>();
    }
    return map.layers[static_cast<std::size_t>(layer)].rects;
}

const MapVector<MapTriangle>& Stage::getMapTriangles(int layer) const {
    if (layer < 0 || layer >= getLayerCount()) {
        return emptyVector<MapTriangle>();
    }
    return map.layers[static_cast<std::size_t>(layer)].triangles;
}

float Stage::getLayerDepth(int layer) const {
    return static_cast<float>(layer - depthOriginLayer) * 400.0f;
}

void Stage::loadMap(const vx::WString& prefix, int layerCount) {
    setMap(StageMap::load(prefix, layerCount));
}

void Stage::setMap(StageMap stageMap) {
    map = std::move(stageMap);
    xMin = map.xMin;
    xMax = map.xMax;
    yMin = map.yMin;
    yMax = map.yMax;
}

void Stage::initCamera() {
    const auto heroine = scene->getPlayer();
    cameraX = heroine->x;
    cameraY = heroine->y;
    cameraDepth = getLayerDepth(scene->activeLayer);
    depthOffset = cameraDepth;
}

void Stage::updateCamera() {
    followHeroine();
    updateDepth();
    updateLookAhead();
    const auto heroine = scene->getPlayer();
    // Lowering begins after 50 crouched frames and takes 60 more to reach 300; it recedes faster,
    // at 8 a frame.
    crouchLowering = heroine->crouchFrames > 50 ? std::min(crouchLowering + 5.0f, 300.0f)
                                                : std::max(crouchLowering - 8.0f, 0.0f);
    updateHeight();
}

void Stage::followHeroine() {
    const auto heroine = scene->getPlayer();
    const float d = distance(cameraX, cameraY, heroine->x, heroine->y);
    // The step grows with the square of the distance: 4 at distance 16, capped at 100.
    const float step = std::min((d + 4.0f) * (d + 4.0f) * 0.01f, 100.0f);
    // Also catches d = 0, where the step is 0.16, so the divisions below never divide by zero.
    if (step > d) {
        cameraX = heroine->x;
        cameraY = heroine->y;
        return;
    }
    cameraX += (heroine->x - cameraX) / d * step;
    cameraY += (heroine->y - cameraY) / d * step;
}

void Stage::updateDepth() {
    const auto heroine = scene->getPlayer();
    const auto target = heroine->getTarget();
    if (target) {
        const float dt = distance(cameraX, cameraY, target->x, target->y);
        // Measured from the follow point, which has already moved this frame. A target within 200
        // units gives 300, one at 400 gives 0, and from 600 on it stays at -300, drawing the eye
        // back.
        depthOffset = std::clamp(600.0f - 1.5f * dt, -300.0f, 300.0f);
    } else {
        depthOffset = -100.0f;
    }
    const float wanted = getLayerDepth(heroine->layer) + depthOffset;
    // Six percent of the gap plus a constant, which lets the approach finish instead of creeping
    // forever; a gap of 100 moves 6.3.
    cameraDepth = easeToward(cameraDepth, wanted, 0.06f * std::fabs(wanted - cameraDepth) + 0.3f);
}

void Stage::updateLookAhead() {
    const auto heroine = scene->getPlayer();
    // The look-ahead holds its last value here; it does not return to 0.
    if (heroine->physicsOffFrames > 0 || scene->lockOnMode) {
        return;
    }
    const float aim = heroine->vx * 15.0f;
    const float e = aim - lookAhead;
    const float desired = aim > lookAhead ? e * 0.03f + 0.09f : e * 0.03f - 0.09f;
    const bool turning = (lookAheadSpeed > 0.0f) != (desired > 0.0f);
    // Reversing or slowing down may change the speed by 0.4 a frame, speeding up only by 0.1.
    const float accel = turning || std::fabs(lookAheadSpeed) > std::fabs(desired) ? 0.4f : 0.1f;
    lookAheadSpeed = easeToward(lookAheadSpeed, desired, accel);
    // The remaining gap is smaller than one step, so the view lands on the aim; the speed is kept
    // for the next frame.
    if (std::fabs(lookAheadSpeed) > std::fabs(e)) {
        lookAhead = aim;
        return;
    }
    // Half a step while the keys do not push the way the view is moving.
    const bool left = scene->keyMask.isSet(GameKey::Left);
    const bool right = scene->keyMask.isSet(GameKey::Right);
    const bool half = left == right || (lookAheadSpeed > 0.0f && left) || (lookAheadSpeed < 0.0f && right);
    lookAhead += half ? lookAheadSpeed * 0.5f : lookAheadSpeed;
}

void Stage::updateHeight() {
    // Without a target the offset is -100 and the height about 441.7, or 141.7 when fully lowered.
    const float wanted = 250.0f - depthOffset * 0.41666666f + 150.0f - crouchLowering;
    cameraHeight = easeToward(cameraHeight, wanted, 0.06f * std::fabs(wanted - cameraHeight) + 0.138f);
}

glm::vec3 Stage::eyePosition() const {
    return {scene->shake.offsetX + cameraX + lookAhead, scene->shake.offsetY + cameraY + cameraHeight,
            cameraDepth - 924.0f};
}

void Stage::applyCamera(vx::game::Graphics3D& graphics) const {
    const glm::vec3 eye = eyePosition();
    // The target is taken from the shaken eye, so a shake shifts the view without turning it.
    graphics.setCamera(eye, {eye.x, eye.y - 3.0f, eye.z + 10.0f});
}

} // namespace tesk
