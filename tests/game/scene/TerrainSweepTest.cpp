// The terrain move of a box over small terrain layers: landing, passing floors from below, slope
// joints, ledges, the stop requests, wall friction, layer-pass bits, stalls, ties, and a property
// run of random boxes in a closed room.
#include "game/scene/TerrainSweep.h"
#include "game/scene/TerrainBody.h"
#include "tests/support/game/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace tesk {
namespace {

using test::TerrainFixture;
namespace fixtures = test::fixtures;

constexpr float boxWidth = 20;
constexpr float boxHeight = 40;

// A box of 20 x 40 with its lower-left corner at (left, bottom), moving since the last frame.
TerrainBody boxAt(float left, float bottom, float vx, float vy) {
    TerrainBody body;
    body.width = boxWidth;
    body.height = boxHeight;
    body.x = left + boxWidth / 2;
    body.y = bottom + boxHeight / 2;
    body.vx = vx;
    body.vy = vy;
    body.lastMoveX = vx;
    body.lastMoveY = vy;
    return body;
}

float left(const TerrainBody& b) {
    return b.x - b.width / 2;
}

float bottom(const TerrainBody& b) {
    return b.y - b.height / 2;
}

void move(TerrainBody& body, const TerrainFixture& f) {
    const std::vector<TerrainLine> lines = f.lines();
    body.moveAndCollide(lines.data(), static_cast<std::int32_t>(lines.size()));
}

TEST(TerrainSweep, LandsExactlyOnAFloorAndTakesItsFriction) {
    TerrainFixture f = fixtures::flatFloor();
    f.line(0).friction = 64;
    TerrainBody body = boxAt(-10, 5, 0, -10);
    move(body, f);
    EXPECT_EQ(bottom(body), 0.0f);
    EXPECT_EQ(left(body), -10.0f);
    EXPECT_EQ(body.vy, 0.0f);
    EXPECT_EQ(body.lastMoveY, 0.0f);
    EXPECT_TRUE(body.hitTerrain);
    EXPECT_EQ(body.floorNormalY, 1.0f);
    EXPECT_FLOAT_EQ(body.floorFriction, 64.0f / 127);
    EXPECT_EQ(body.riseLeft, 0.0f);
    EXPECT_EQ(body.riseRight, 0.0f);
}

TEST(TerrainSweep, RisesThroughAFloorFromBelow) {
    TerrainBody body = boxAt(-10, -45, 0, 60);
    move(body, fixtures::flatFloor());
    EXPECT_EQ(bottom(body), 15.0f);
    EXPECT_EQ(body.vy, 60.0f);
    EXPECT_FALSE(body.hitTerrain);
    EXPECT_EQ(body.floorNormalY, 0.0f);
}

TEST(TerrainSweep, WithoutLinesOrCollisionTheBoxMovesFreely) {
    TerrainBody free = boxAt(0, 0, 3, -4);
    free.moveAndCollide(nullptr, 0);
    EXPECT_EQ(left(free), 3.0f);
    EXPECT_EQ(bottom(free), -4.0f);

    TerrainBody ghost = boxAt(-10, 5, 0, -10);
    ghost.collides = false;
    ghost.stopOnHit = true;
    move(ghost, fixtures::flatFloor());
    EXPECT_EQ(bottom(ghost), -5.0f);
    EXPECT_TRUE(ghost.stopOnHit) << "a move that does not collide leaves the requests";
}

TEST(TerrainSweep, ARestingBoxKeepsFrictionAndFloorButLosesTheFrameFlags) {
    TerrainBody body = boxAt(0, 0, 0.003f, 0);
    body.floorFriction = 0.5f;
    body.leftWallFriction = 0.25f;
    body.floorNormalY = 1;
    body.hitTerrain = true;
    body.onMarkedWall = true;
    body.layerPassMask = 3;
    body.stopOnHit = true;
    move(body, fixtures::flatFloor());
    EXPECT_EQ(left(body), 0.0f);
    EXPECT_EQ(body.floorFriction, 0.5f);
    EXPECT_EQ(body.leftWallFriction, 0.25f);
    EXPECT_EQ(body.floorNormalY, 1.0f);
    EXPECT_FALSE(body.hitTerrain);
    EXPECT_FALSE(body.onMarkedWall);
    EXPECT_EQ(body.layerPassMask, 0);
    EXPECT_EQ(body.riseLeft, -1.0f);
    EXPECT_EQ(body.riseRight, -1.0f);
    EXPECT_EQ(body.lastMoveX, 0.003f);
    EXPECT_TRUE(body.stopOnHit);
}

TEST(TerrainSweep, AMoveResetsTheOneMoveRequests) {
    TerrainBody body = boxAt(-10, 5, 0, -10);
    body.stopOnHit = body.stopOnFloor = body.stopAtLedge = true;
    body.followSlopes = false;
    move(body, fixtures::flatFloor());
    EXPECT_FALSE(body.stopOnHit);
    EXPECT_FALSE(body.stopOnFloor);
    EXPECT_FALSE(body.stopAtLedge);
    EXPECT_TRUE(body.followSlopes);
}

// Walking right along the floor toward its joint with a slope falling by 0.2.
TEST(TerrainSweep, FollowsAFallingSlopeAtTheJointOnlyWhenAsked) {
    const TerrainFixture f = fixtures::slope(-0.2);
    TerrainBody follows = boxAt(-5, 0, 10, -0.75f);
    move(follows, f);
    EXPECT_FLOAT_EQ(left(follows), 5);
    EXPECT_FLOAT_EQ(follows.vx, 10);
    EXPECT_NEAR(follows.vy, -2, 1e-5) << "the horizontal speed carried down the slope";
    EXPECT_NEAR(bottom(follows), -1 + 0.001, 1e-4) << "just above the slope";
    EXPECT_GT(follows.floorNormalY, 0.88f);
    EXPECT_NEAR(follows.riseRight, -0.196, 1e-3);

    TerrainBody flies = boxAt(-5, 0, 10, -0.75f);
    flies.followSlopes = false;
    move(flies, f);
    EXPECT_FLOAT_EQ(left(flies), 5);
    EXPECT_EQ(bottom(flies), 0.0f) << "off the floor's end horizontally";
    EXPECT_EQ(flies.vy, 0.0f);
    EXPECT_EQ(flies.floorNormalY, 0.0f);
}

// On a rising slope the push into it is taken off the velocity: the box moves along the slope
// with the rest.
// Walking left off the top floor of a slope rising by 0.5: over the floor's left end onto the
// slope, which rises most to the left.
TEST(TerrainSweep, FollowsASlopeDownToTheLeft) {
    TerrainBody body = boxAt(985, 500, -10, -0.75f);
    move(body, fixtures::slope(0.5));
    EXPECT_FLOAT_EQ(left(body), 975);
    EXPECT_NEAR(body.vy, -5, 1e-5);
    EXPECT_NEAR(bottom(body), (975 + boxWidth) * 0.5 + 0.001, 1e-3);
    EXPECT_GT(body.floorNormalY, 0.88f);
}

TEST(TerrainSweep, ClimbsARisingSlope) {
    for (const double rise : {0.2, 0.5}) {
        const double nx = -rise / std::hypot(1.0, rise);
        const double ny = 1 / std::hypot(1.0, rise);
        const double along = 10 * nx - 0.75 * ny;
        const double endLeft = 100 + 10 - along * nx;
        TerrainBody body = boxAt(100, (100 + boxWidth) * static_cast<float>(rise), 10, -0.75f);
        move(body, fixtures::slope(rise));
        EXPECT_NEAR(left(body), endLeft, 1e-3) << rise;
        EXPECT_NEAR(bottom(body), (endLeft + boxWidth) * rise + 0.001, 1e-3) << "right corner on the slope";
        EXPECT_NEAR(body.vy, -0.75 - along * ny, 1e-5) << rise;
        EXPECT_NEAR(body.floorNormalY, ny, 1e-6) << rise;
        EXPECT_NEAR(body.riseRight, -nx, 1e-6) << rise;
    }
}

TEST(TerrainSweep, StopsShortOfALedgeOnlyWhenStandingAtTheStart) {
    TerrainBody walking = boxAt(-5, 0, 10, -0.75f);
    walking.stopAtLedge = true;
    move(walking, fixtures::ledge());
    EXPECT_NEAR(left(walking), -0.02f, 1e-5);
    EXPECT_EQ(bottom(walking), 0.0f);
    EXPECT_EQ(walking.vx, 0.0f);
    EXPECT_EQ(walking.floorNormalY, 1.0f);

    TerrainBody jumping = boxAt(-5, 10, 10, -0.75f);
    jumping.stopAtLedge = true;
    move(jumping, fixtures::ledge());
    EXPECT_EQ(left(jumping), -5.0f);
    EXPECT_EQ(bottom(jumping), 10.0f);
    EXPECT_EQ(jumping.vx, 0.0f);
    EXPECT_EQ(jumping.vy, 0.0f);

    TerrainBody falling = boxAt(-5, 0, 10, -0.75f);
    move(falling, fixtures::ledge());
    EXPECT_FLOAT_EQ(left(falling), 5) << "without the request the box walks off";
}

struct StopCase {
    const char* what;
    TerrainFixture (*fixture)();
    float left, bottom, vx, vy;
    bool stopOnHit, stopOnFloor;
    float endLeft, endBottom, endVx, endVy;
};

TEST(TerrainSweep, StopRequestsEndTheSlideAtTheHit) {
    const StopCase cases[] = {
        {"lands and slides", fixtures::flatFloor, 0, 5, 10, -10, false, false, 10, 0, 10, 0},
        {"stopOnFloor lands dead", fixtures::flatFloor, 0, 5, 10, -10, false, true, 5, 0, 0, 0},
        {"stopOnHit lands dead", fixtures::flatFloor, 0, 5, 10, -10, true, false, 5, 0, 0, 0},
        {"slides down a wall", fixtures::floorAndWall, 170, 100, 20, -5, false, false, 180, 95, 0, -5},
        {"stopOnFloor slides down a wall", fixtures::floorAndWall, 170, 100, 20, -5, false, true, 180, 95, 0,
         -5},
        {"stopOnHit stops at a wall", fixtures::floorAndWall, 170, 100, 20, -5, true, false, 180, 97.5f, 0,
         0},
    };
    for (const StopCase& c : cases) {
        TerrainBody body = boxAt(c.left, c.bottom, c.vx, c.vy);
        body.stopOnHit = c.stopOnHit;
        body.stopOnFloor = c.stopOnFloor;
        move(body, c.fixture());
        EXPECT_FLOAT_EQ(left(body), c.endLeft) << c.what;
        EXPECT_FLOAT_EQ(bottom(body), c.endBottom) << c.what;
        EXPECT_EQ(body.vx, c.endVx) << c.what;
        EXPECT_EQ(body.vy, c.endVy) << c.what;
        EXPECT_TRUE(body.hitTerrain) << c.what;
    }
}

struct WallCase {
    const char* what;
    float vx, frictionAmount, pushX;
    float endVy;
};

// A box touching the wall on its right, sliding down it; the friction amount is what the step
// works out from the wall friction and the push.
TEST(TerrainSweep, WallFrictionBrakesTheSlideDownAWall) {
    const WallCase cases[] = {
        {"pushing into the wall", 1, 0.5f, 1, -10 + 1.2f * 0.5f},
        {"no friction amount without a push", 1, 0, 0, -10},
        {"braked down to 0", 1, 20, 1, 0},
        {"a pure fall never meets the wall", 0, 0.5f, 1, -10},
    };
    for (const WallCase& c : cases) {
        TerrainBody body = boxAt(180, 100, c.vx, -10);
        body.frictionAmount = c.frictionAmount;
        body.pushX = c.pushX;
        move(body, fixtures::floorAndWall());
        EXPECT_EQ(left(body), 180.0f) << c.what;
        EXPECT_FLOAT_EQ(body.vy, c.endVy) << c.what;
        EXPECT_FLOAT_EQ(body.rightWallFriction, 1) << c.what;
        EXPECT_EQ(body.riseRight, 1.0f) << c.what;
    }
}

TEST(TerrainSweep, FloorFrictionStopsABoxThatDoesNotPush) {
    TerrainBody body = boxAt(0, 0, 0.5f, -0.75f);
    body.frictionAmount = 0.75f;
    move(body, fixtures::flatFloor());
    EXPECT_EQ(left(body), 0.0f);
    EXPECT_EQ(body.vx, 0.0f);

    TerrainBody walker = boxAt(0, 0, 0.5f, -0.75f);
    walker.frictionAmount = 0.75f;
    walker.pushX = 1;
    move(walker, fixtures::flatFloor());
    EXPECT_EQ(left(walker), 0.5f) << "no friction along the push";
}

TEST(TerrainSweep, MarksTheBoxOnAMarkedWallOnly) {
    for (const bool marked : {false, true}) {
        TerrainBody body = boxAt(170, 100, 20, -5);
        move(body, marked ? fixtures::markedWall() : fixtures::floorAndWall());
        EXPECT_EQ(body.onMarkedWall, marked);
    }
}

// Layer 0 of the two-layer fixture: bits 1 on the floor from -100 to 100.
TEST(TerrainSweep, LayerPassBitsOnlyForABoxWhollyOnTheFloor) {
    const struct {
        float left;
        int mask;
    } cases[] = {{-50, 1}, {80, 1}, {90, 0}, {-100, 1}, {-110, 0}, {150, 0}};
    for (const auto& c : cases) {
        TerrainBody body = boxAt(c.left, 0, 0, -1);
        move(body, fixtures::twoLayersWithLink()[0]);
        EXPECT_EQ(body.layerPassMask, c.mask) << c.left;
        EXPECT_EQ(body.floorNormalY, 1.0f) << c.left;
    }
}

// The scan ends after the first line with a hit at time 0: of two floors on the same height the
// first one decides where the floor ends.
TEST(TerrainSweep, TheFirstLineWithATouchingHitDecides) {
    for (const bool shortFirst : {true, false}) {
        TerrainFixture f;
        f.floor(-2000, shortFirst ? 0 : 100, 0);
        f.floor(-2000, shortFirst ? 100 : 0, 0);
        TerrainBody body = boxAt(-5, 0, 10, -0.75f);
        body.stopAtLedge = true;
        move(body, f);
        EXPECT_NEAR(left(body), shortFirst ? -0.02f : 5, 1e-5) << shortFirst;
    }
}

// A box wedged between a floor slope and a ceiling, pushed into the wedge: four hits in a row at
// time 0 end the move where it is.
TEST(TerrainSweep, AWedgedBoxStopsAfterFourStalls) {
    TerrainFixture f;
    f.slope(-200, 100, 0, 0);
    f.ceiling(-200, 200, 60);
    const std::vector<TerrainLine> lines = f.lines();
    TerrainBody body = boxAt(-40, 20, -10, 5);
    TerrainSweep sweep(body, lines.data(), 2);
    sweep.run();
    EXPECT_EQ(sweep.iterations(), 4);
    EXPECT_NEAR(left(body), -40, 1e-3);
    EXPECT_NEAR(bottom(body), 20, 1e-2);
    EXPECT_TRUE(body.hitTerrain);
}

// What a file cut short used to leave: an all-zero record (a "sloped" line without a normal) at
// the start point. A box landing on a floor right under it, its top at the record, stays finite.
TEST(TerrainSweep, ARecordWithoutANormalMakesNoNaN) {
    TerrainFixture f;
    f.floor(-2000, 2000, -boxHeight);
    std::vector<TerrainLine> lines = f.lines();
    lines.insert(lines.begin(), TerrainLine{});
    for (const float vx : {0.0f, 3.0f, -3.0f}) {
        TerrainBody body = boxAt(-10, 5 - boxHeight, vx, -10);
        for (int frame = 0; frame < 10; ++frame) {
            body.vy -= 0.75f;
            body.moveAndCollide(lines.data(), static_cast<std::int32_t>(lines.size()));
            ASSERT_TRUE(std::isfinite(body.x) && std::isfinite(body.y) && std::isfinite(body.vx) &&
                        std::isfinite(body.vy))
                << vx << " frame " << frame;
        }
        EXPECT_GE(bottom(body), -boxHeight - 0.01f) << vx;
    }
}

// The floor of the closed room fixture under the right end of a box's bottom edge.
double roomGround(double right) {
    return right < 400 ? 0 : right < 600 ? (right - 400) * 0.5 : 100;
}

// Random boxes thrown around the closed room for a while with gravity: the move always ends by its
// own rules, never gives NaN and never leaves a box in the walls, floor or ceiling.
TEST(TerrainSweep, RandomBoxesStayInsideAClosedRoom) {
    const std::vector<TerrainLine> lines = fixtures::closedRoom().lines();
    std::mt19937 random(12345);
    const auto uniform = [&](double low, double high) {
        return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
    };
    constexpr double tolerance = 0.01;
    for (int run = 0; run < 400; ++run) {
        TerrainBody body;
        body.width = uniform(4, 60);
        body.height = uniform(4, 80);
        const float startLeft = uniform(0, 1000 - body.width);
        const float startBottom =
            uniform(roomGround(startLeft + body.width) + 0.01, 600 - body.height - 0.01);
        body.x = startLeft + body.width / 2;
        body.y = startBottom + body.height / 2;
        body.vx = uniform(-40, 40);
        body.vy = uniform(-40, 40);
        for (int frame = 0; frame < 60; ++frame) {
            body.vy -= 0.75f;
            if (std::hypot(body.vx, body.vy) < 0.005f) {
                body.vx = 1;
            }
            TerrainSweep sweep(body, lines.data(), static_cast<std::int32_t>(lines.size()));
            sweep.run();
            ASSERT_LT(sweep.iterations(), TerrainSweep::maxIterations) << "run " << run << " frame " << frame;
            ASSERT_TRUE(std::isfinite(body.x) && std::isfinite(body.y) && std::isfinite(body.vx) &&
                        std::isfinite(body.vy))
                << "run " << run << " frame " << frame;
            const double l = left(body);
            const double b = bottom(body);
            ASSERT_GE(l, -tolerance) << "run " << run << " frame " << frame;
            ASSERT_LE(l + body.width, 1000 + tolerance) << "run " << run << " frame " << frame;
            ASSERT_LE(b + body.height, 600 + tolerance) << "run " << run << " frame " << frame;
            ASSERT_GE(b, roomGround(std::min(l + body.width, 1000.0)) - tolerance)
                << "run " << run << " frame " << frame << " at " << l;
        }
    }
}

} // namespace
} // namespace tesk
