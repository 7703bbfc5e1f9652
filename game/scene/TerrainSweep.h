#pragma once
// One frame of a box's movement against the terrain lines of its layer: repeated sweeps of the
// box's lower-left corner along what is left of its velocity, the rules after each sweep (friction,
// ledges, slope following, free move, hit, stalls), then the contact pass that leaves the contact
// values in the body.
#include "game/scene/TerrainEdges.h"

#include <cstdint>

namespace tesk {

class TerrainBody;

class TerrainSweep {
public:
    // No terrain data can keep a move going longer than this.
    static constexpr int maxIterations = 64;

    TerrainSweep(TerrainBody& body, const TerrainLine* lines, std::int32_t count);

    // Moves the body (a colliding one, fast enough to move) and writes its contact values.
    void run();

    // Sweeps that the last run took.
    int iterations() const { return iterations_; }

private:
    // The first hit of one sweep.
    struct Hit {
        double time = 0; // frames from the start of the sweep
        TerrainVector point;
        TerrainVector slide;
        std::int32_t line = -1;
        std::int32_t next = -1; // the neighbour the slide runs toward
        TerrainVector end;      // the hit edge's end point in the slide direction
        double reach = -1;      // time at which the slide reaches end, -1 never
        TerrainVector normal;
    };
    enum class After { next, end };

    Hit sweep() const;
    void testEdge(const TerrainLine& e, std::int32_t source, TerrainVector d, Hit& hit) const;
    void testStraight(const TerrainLine& e, std::int32_t source, TerrainVector d, Hit& hit) const;
    void testSloped(const TerrainLine& e, std::int32_t source, TerrainVector d, Hit& hit) const;

    After applyRules(Hit& hit);
    void applyFriction(Hit& hit) const;
    bool reachesEnd(const Hit& hit) const;
    bool followSlope();
    After hitTerrain(const Hit& hit);

    void contactPass();
    void touchVertical(const TerrainLine& e);
    void touchHorizontal(const TerrainLine& e);
    void touchSloped(const TerrainLine& e);

    TerrainBody& body_;
    const TerrainLine* lines_;
    std::int32_t count_;
    double w_;
    double h_;

    TerrainVector p_; // lower-left corner
    TerrainVector v_;
    double t_ = 1; // part of the frame still to move
    int stalls_ = 0;
    bool first_ = true;
    std::int32_t marker_ = -1; // line just left by a slope continuation
    std::int32_t hitLine_ = -1;
    std::int32_t nextIndex_ = -1;
    TerrainVector end_;
    double reach_ = -1;
    int iterations_ = 0;
};

} // namespace tesk
