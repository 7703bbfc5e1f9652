#pragma once
// The playing field of the scene: a stack of depth layers with their terrain lines and map shapes,
// the scenery the stage draws, and the camera every stage shares. The scene owns exactly one
// stage and replaces it on every stage change; stages are made only through Stage::create.
#include "StageMap.h"

#include "engine/core/SharedPtr.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace vx::game {
class Graphics2D;
class Graphics3D;
} // namespace vx::game

namespace tesk {

class GameScene;

struct StagePosition {
    float x = 0.0f;
    float y = 0.0f;
};

class Stage {
public:
    // The stage of a stage id (0 and 100 the base, 1 and 102 the woods, 2 the cave, 101 the
    // grassland); empty for an id without a stage. Id 102 first sets progress flags 0 and 1.
    static vx::SharedPtr<Stage> create(int stageId, GameScene& scene);
    // Where the current heroine enters the stage of an id.
    static StagePosition getStartPosition(int stageId);
    // A stage with no layers and no scenery, for a scene whose stage class is not built.
    static vx::SharedPtr<Stage> createBare(GameScene& scene);

    // Whether create builds a stage for the id.
    static bool canCreate(int stageId);

    using Factory = std::function<vx::SharedPtr<Stage>(int stageId, GameScene& scene)>;
    // Replaces the table of stage classes by a factory for the given ids (fixture stages in
    // tests); an empty factory restores the table.
    static void replaceFactory(std::vector<int> stageIds, Factory factory);

    virtual ~Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Once per scene update: stage logic and the camera (the base moves the camera only).
    virtual void update();
    // The camera, projection, light, fog and models; drawn first in the 3D pass.
    virtual void draw(vx::game::Graphics3D& graphics);
    virtual void draw2D(vx::game::Graphics2D& /*graphics*/) {}

    // The per-layer data of the stage's map files. A layer outside 0 .. count - 1 gives an empty
    // vector, so a heroine put on a layer the stage lacks meets no terrain.
    virtual int getLayerCount() const;
    virtual const MapVector<TerrainLine>& getTerrainLines(int layer) const;
    virtual const MapVector<MapRect>& getMapRects(int layer) const;
    virtual const MapVector<MapTriangle>& getMapTriangles(int layer) const;
    virtual bool hitTestLayer(int /*layer*/, float /*x*/, float /*y*/) const { return false; }
    // z of the layer's plane: (layer - depthOriginLayer) x 400.
    virtual float getLayerDepth(int layer) const;

    // The camera onto the current heroine: position, and depth of the scene's active layer.
    void initCamera();
    // One frame of camera follow, depth, look-ahead, crouch lowering and height.
    void updateCamera();
    // Eye = (shake x + cameraX + lookAhead, shake y + cameraY + cameraHeight, cameraDepth - 924).
    glm::vec3 eyePosition() const;
    // Puts the eye and its target (3 below, 10 ahead) into the batch's camera.
    void applyCamera(vx::game::Graphics3D& graphics) const;

    GameScene* scene;
    float cameraX = 0.0f; // point the camera follows
    float cameraY = 0.0f;
    float cameraDepth = 0.0f; // focus plane, eased toward the wanted depth
    float depthOffset = 0.0f; // wanted distance from the layer depth
    float lookAhead = 0.0f;
    float lookAheadSpeed = 0.0f;
    float cameraHeight = 400.0f; // eye above cameraY
    float crouchLowering = 0.0f; // 0..300
    float xMin = 0.0f;           // map bounds of the whole stage
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;

protected:
    explicit Stage(GameScene& owner) : scene(&owner) {}

    // Reads the stage's layer files (prefix + N + ".vxh") and takes their bounds.
    void loadMap(const vx::WString& prefix, int layerCount);
    // Takes a map read elsewhere (fixtures) and its bounds.
    void setMap(StageMap stageMap);

    StageMap map;
    int depthOriginLayer = 0; // the layer at depth 0

private:
    void followHeroine();
    void updateDepth();
    void updateLookAhead();
    void updateHeight();
};

} // namespace tesk
