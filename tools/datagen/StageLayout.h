#pragma once
// One layout per stage: for every depth layer its ground profile, floating one-way platforms,
// free walls, layer links and the anchors the stage places. The ".vxh" terrain, the map shapes
// and the ".vxm1" models are all built from it, so collision and scenery agree.
#include "tools/datagen/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Layer-pass bits of a floor line.
namespace pass {
constexpr std::uint8_t down = 1;    // Down+Jump to layer - 1
constexpr std::uint8_t downRed = 2; // the same, shown as a red one-way arrow
constexpr std::uint8_t up = 4;      // Up+Jump to layer + 1
constexpr std::uint8_t upRed = 8;   // the same in red
} // namespace pass

enum class AnchorKind : std::uint8_t {
    Start,  // a heroine start position (box 64x160)
    Item,   // an item pickup: its floor lies exactly 80 below it
    Walker, // an enemy that falls under gravity
    Flyer,  // a bat or a bird: hovers, but has a floor somewhere below
    Boss,
};

struct Anchor {
    AnchorKind kind = AnchorKind::Walker;
    double x = 0, y = 0;
    double halfHeight = 0; // half the box height: the feet are at y - halfHeight
    int count = 1;
    std::string what;
};

// The ground is solid from its top down to the bottom of the layer.
struct GroundSpan {
    double x0 = 0, x1 = 0, y = 0;
};

struct Platform {
    double x0 = 0, x1 = 0, y = 0;
};

struct FreeWall {
    double x = 0, y0 = 0, y1 = 0;
    bool openRight = true;
};

struct Link {
    double x0 = 0, x1 = 0, y = 0;
    std::uint8_t bits = 0;
};

class LayerLayout {
public:
    static constexpr double stepHeight = 130; // below the 150 px a held jump climbs safely
    static constexpr double platformThickness = 40;

    LayerLayout(int fileNumber, double depth, double xMin, double xMax, double groundY);

    // The ground at y over [x0, x1]; later spans override earlier ones.
    void ground(double x0, double x1, double y);
    // Solid steps of at most stepHeight over [x0, x1], from fromY (left of x0) to toY (at x1).
    void stairs(double x0, double x1, double fromY, double toY);
    void platform(double x0, double x1, double y);
    // Floating platforms climbing from fromY to a landing at toY centred on x.
    void tower(double x, double fromY, double toY, double landingWidth = 400);
    void wall(double x, double y0, double y1, bool openRight);
    void link(double x0, double x1, double y, std::uint8_t bits);
    void anchor(AnchorKind kind, double x, double y, double halfHeight, int count, std::string what);

    // The ground height at x.
    double groundAt(double x) const;

    int fileNumber() const { return fileNumber_; }
    double depth() const { return depth_; }
    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    double groundY() const { return groundY_; }
    const std::vector<GroundSpan>& spans() const { return spans_; }
    const std::vector<Platform>& platforms() const { return platforms_; }
    const std::vector<FreeWall>& walls() const { return walls_; }
    const std::vector<Link>& links() const { return links_; }
    const std::vector<Anchor>& anchors() const { return anchors_; }

    // Lowest and highest floor or anchor, for the map bounds.
    double lowest() const;
    double highest() const;

private:
    int fileNumber_;
    double depth_;
    double xMin_, xMax_;
    double groundY_;
    std::vector<GroundSpan> spans_;
    std::vector<Platform> platforms_;
    std::vector<FreeWall> walls_;
    std::vector<Link> links_;
    std::vector<Anchor> anchors_;
};

struct StageInfo {
    StageId id;
    std::string folder; // "data/stage/<name>/"
    int layerCount;
    int depthOffset; // layer l lies at depth (l - depthOffset) * 400
    // The texture table the stage passes to its models; "" is an untextured entry.
    std::vector<std::string> textures;
};

const StageInfo& stageInfo(StageId id);

class StageLayout {
public:
    explicit StageLayout(StageId id);

    StageId id() const { return id_; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    LayerLayout& layer(int index) { return layers_.at(static_cast<std::size_t>(index)); }
    const LayerLayout& layer(int index) const { return layers_.at(static_cast<std::size_t>(index)); }
    // The layer stored in terrain file N.
    const LayerLayout& layerOfFile(int fileNumber) const { return layer(layerCount() - fileNumber); }

    // The next layer, from 0 up; its file number and depth follow from the stage table.
    LayerLayout& addLayer(double xMin, double xMax, double groundY);

    // A layer link over [x0, x1] at floor height y between layer lower and lower + 1, usable
    // both ways: Up+Jump on the lower layer, Down+Jump on the upper one.
    void link(int lower, double x0, double x1, double y);

private:
    StageId id_;
    std::vector<LayerLayout> layers_;
};

// The four stage layouts, built once.
const StageLayout& stageLayout(StageId id);

// Feet offsets of the boxes the anchors stand for.
namespace box {
constexpr double heroine = 80;
constexpr double item = 80;
constexpr double slime = 52.5;
constexpr double bat = 48;
constexpr double bird = 48;
constexpr double worm = 30;
constexpr double slug = 65;
constexpr double alraune = 52.5;
constexpr double mill = 52.5;
} // namespace box

} // namespace datagen
