/*
 * Carries a box through one frame as a chain of straight pieces. Each pass looks for the earliest
 * edge along the current velocity; the rules then end the move, carry the box onto a joined floor,
 * or take the hit and go on with its slide velocity and the time left. The corner, velocity,
 * remaining time and the last edge's end, neighbour and reach time pass from one sweep to the
 * next. The contact pass runs last, on the final corner, and may still shift it slightly. An
 * object serves a single run, because run does not reset the remaining time or the counters.
 */
#include "game/scene/TerrainSweep.h"

#include "game/scene/TerrainBody.h"

#include <algorithm>
#include <cmath>

namespace tesk {
namespace {

double length(TerrainVector v) {
    return std::hypot(v.x, v.y);
}

bool finite(TerrainVector v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Keeps the strongest of several contacts. The rise fields start at -1 in moveAndCollide, so even
// a downhill value such as -0.3 replaces "nothing found".
void raise(float& field, double value) {
    if (value > field) {
        field = static_cast<float>(value);
    }
}

// Time for a slide of speed along to cover distance; 0 for a slide that is there already, -1
// for one that never gets there.
double reachTime(double distance, double along) {
    if (std::abs(distance) < 0.005) {
        return 0;
    }
    // A slide that moves away from the end gives a negative time, which reachesEnd treats like -1.
    return along != 0 ? distance / along : -1;
}

} // namespace

TerrainSweep::TerrainSweep(TerrainBody& body, const TerrainLine* lines, std::int32_t count)
    : body_(body), lines_(lines), count_(lines == nullptr ? 0 : std::max(count, 0)), w_(body.width),
      h_(body.height) {}

void TerrainSweep::run() {
    p_ = {static_cast<double>(body_.x) - w_ * 0.5, static_cast<double>(body_.y) - h_ * 0.5};
    v_ = {body_.vx, body_.vy};
    while (iterations_ < maxIterations) {
        ++iterations_;
        Hit hit = sweep();
        // A marker set by followSlope counts for exactly one sweep. The reset stands between the
        // two calls because sweep reads the old marker and applyRules may set a new one.
        marker_ = -1;
        if (applyRules(hit) == After::end) {
            break;
        }
    }
    body_.stopOnHit = false;
    body_.stopOnFloor = false;
    body_.followSlopes = true;
    body_.stopAtLedge = false;
    contactPass();
    body_.x = static_cast<float>(p_.x + w_ * 0.5);
    body_.y = static_cast<float>(p_.y + h_ * 0.5);
    body_.vx = body_.lastMoveX = static_cast<float>(v_.x);
    body_.vy = body_.lastMoveY = static_cast<float>(v_.y);
}

// ---- one sweep ----------------------------------------------------------------------------------

TerrainSweep::Hit TerrainSweep::sweep() const {
    Hit hit;
    // Later than the time left, so a sweep that finds nothing ends as a free move in applyRules.
    // So does a hit found between t_ and t_ + 0.1.
    hit.time = t_ + 0.1;
    hit.end = end_;
    const double speed = length(v_);
    // The speed is not zero here: moveAndCollide starts a sweep only from 0.005 up, hitTerrain
    // ends on slower slides, and followSlope keeps the horizontal speed.
    const TerrainVector d{v_.x / speed, v_.y / speed};
    const TerrainRegion region = TerrainRegion::around(p_, v_, w_, h_);
    for (std::int32_t i = 0; i < count_; ++i) {
        if (!region.meets(lines_[i])) {
            continue;
        }
        for (const TerrainLine& e : TerrainExpansion(lines_[i], w_, h_)) {
            testEdge(e, i, d, hit);
        }
        // Checked only after the whole expansion, so a later touching straight edge of the same
        // line can still replace the hit. Between lines that touch at time 0, the earlier one in
        // the array wins.
        if (hit.time == 0) {
            break;
        }
    }
    return hit;
}

void TerrainSweep::testEdge(const TerrainLine& e, std::int32_t source, TerrainVector d, Hit& hit) const {
    const bool verticalMotion = std::abs(d.x) < 0.005;
    const bool horizontalMotion = std::abs(d.y) < 0.005;
    if ((verticalMotion && e.vertical != 0) || (horizontalMotion && e.horizontal != 0)) {
        return;
    }
    // The factor 100 makes the limit 0.00005 on the cosine between motion and normal. testSloped
    // divides by this cosine over the larger direction component, so near-parallel motion has to
    // be gone before it.
    if (e.isSloped() && !verticalMotion && !horizontalMotion &&
        std::abs((d.x * e.a + d.y * e.b) * 100) < 0.005) {
        return; // parallel
    }
    if (isBehind(p_, v_, e)) {
        return;
    }
    if (e.isSloped()) {
        testSloped(e, source, d, hit);
    } else {
        testStraight(e, source, d, hit);
    }
}

// Walls and caps (for a wall "across" is x and "along" is y, for a cap the other way round): a
// touching edge hits at time 0 whatever was found before; a motion straight across it stops dead;
// any other motion slides along it.
void TerrainSweep::testStraight(const TerrainLine& e, std::int32_t source, TerrainVector d, Hit& hit) const {
    const bool wall = e.vertical != 0;
    const auto across = [&](TerrainVector v) { return wall ? v.x : v.y; };
    const auto along = [&](TerrainVector v) { return wall ? v.y : v.x; };
    const auto vector = [&](double acrossPart, double alongPart) {
        return wall ? TerrainVector{acrossPart, alongPart} : TerrainVector{alongPart, acrossPart};
    };
    const TerrainVector from{e.x1, e.y1};
    const TerrainVector to{e.x2, e.y2};
    if (e.side != 0 ? across(d) > 0 : across(d) < 0) {
        return;
    }
    const double distance = across(from) - across(p_);
    const bool touching = std::abs(distance) < 0.005;
    const bool straightAcross = std::abs(along(d)) < 0.005;
    // testEdge has removed motion along the edge, so across(v_) is not zero. With an edge at x 80,
    // the corner at (76, 10) and velocity (8, 2), time is 0.5 and at is 11.
    const double time = touching ? 0 : std::max(distance / across(v_), 0.0);
    const double at = straightAcross || touching ? along(p_) : along(p_) + along(v_) * time;
    if (!(along(from) <= at - 0.001 && at + 0.001 <= along(to)) || (!touching && !(time < hit.time))) {
        return;
    }
    hit.time = time;
    hit.point = vector(across(from), at);
    hit.line = source;
    hit.normal = {e.a, e.b};
    if (straightAcross && !touching) {
        hit.slide = {0, 0};
        hit.next = -1;
        hit.reach = -1;
        return;
    }
    hit.slide = vector(0, along(v_));
    const bool forward = along(hit.slide) > 0;
    hit.end = forward ? to : from;
    hit.next = forward ? e.nextLine : e.prevLine;
    hit.reach = reachTime(along(hit.end) - at, along(hit.slide));
}

// Slopes: the edge just left by a slope continuation is narrowed so the box does not meet it
// again at the joint; every other slope is widened a little so joints hold.
void TerrainSweep::testSloped(const TerrainLine& e, std::int32_t source, TerrainVector d, Hit& hit) const {
    const double tolerance = source == marker_ ? -0.001 : 0.01;
    const auto withinX = [&](double x) { return x >= e.x1 - tolerance && x <= e.x2 + tolerance; };
    const auto withinY = [&](double y) {
        return y >= std::min(e.y1, e.y2) - tolerance && y <= std::max(e.y1, e.y2) + tolerance;
    };
    const double nx = e.a;
    const double ny = e.b;
    const bool open = e.side != 0;
    double time = 0;
    TerrainVector point;
    if (std::abs(d.x) < 0.005) {
        if (!withinX(p_.x) || (open ? d.y > 0 : d.y < 0)) {
            return;
        }
        point = {p_.x, -(nx * p_.x + e.c) / ny};
        time = std::max((point.y - p_.y) / v_.y, 0.0);
    } else if (std::abs(d.y) < 0.005) {
        const bool rising = e.y2 > e.y1;
        // A rising floor and a falling ceiling both block motion to the right, so for them moving
        // left is away; the other two slopes are the mirror case.
        const bool away = rising == open ? d.x < 0 : d.x > 0;
        if (!withinY(p_.y) || away) {
            return;
        }
        point = {-(ny * p_.y + e.c) / nx, p_.y};
        time = std::max((point.x - p_.x) / v_.x, 0.0);
    } else {
        // Solves path and edge together, dividing by the larger velocity component so that k stays
        // within 1. From (0, 10) with velocity (16, -8) against normal (-0.6, 0.8) and c 0, k is
        // -0.5, x is 8, time is 0.5 and the point is (8, 6).
        if (std::abs(v_.x) > std::abs(v_.y)) {
            const double k = v_.y / v_.x;
            const double x = (ny * k * p_.x - ny * p_.y - e.c) / (nx + ny * k);
            if (!withinX(x)) {
                return;
            }
            time = (x - p_.x) / v_.x;
            point = {x, -(nx * x + e.c) / ny};
        } else {
            const double k = v_.x / v_.y;
            const double y = (nx * k * p_.y - nx * p_.x - e.c) / (nx * k + ny);
            if (!withinY(y)) {
                return;
            }
            time = (y - p_.y) / v_.y;
            point = {-(ny * y + e.c) / nx, y};
        }
        if (time < 0) {
            // Just behind the start: a hit at once, when the motion really goes into the edge.
            const TerrainVector far{p_.x + 65536 * v_.x, p_.y + 65536 * v_.y};
            if (time <= -0.005 || !isBehind(far, v_, e)) {
                return;
            }
            time = 0;
        }
    }
    if (!std::isfinite(time) || !finite(point) || !(time < hit.time)) {
        return;
    }
    // Taking away the part of the velocity along the normal leaves the slide: (16, -8) against
    // normal (-0.6, 0.8) has along -16 and becomes (6.4, 4.8).
    const double along = v_.x * nx + v_.y * ny;
    hit.time = time;
    hit.point = point;
    hit.slide = {v_.x - along * nx, v_.y - along * ny};
    hit.line = source;
    hit.normal = {nx, ny};
    const bool right = hit.slide.x > 0;
    hit.end = right ? TerrainVector{e.x2, e.y2} : TerrainVector{e.x1, e.y1};
    hit.next = right ? e.nextLine : e.prevLine;
    hit.reach = reachTime(hit.end.x - point.x, hit.slide.x);
}

// ---- rules after a sweep ---------------------------------------------------------------------------

TerrainSweep::After TerrainSweep::applyRules(Hit& hit) {
    if (first_ && body_.terrainFriction && std::abs(hit.time) < 0.005 &&
        std::abs(body_.frictionAmount) >= 0.005) {
        applyFriction(hit);
    }
    const bool floorHit = hit.normal.y > 0.88;
    // A level floor counts as contact only if the velocity also points down, because testEdge
    // skips level motion against level edges.
    if (body_.stopAtLedge && first_ && std::abs(hit.time) >= 0.005) {
        v_ = {0, 0}; // nothing to walk on: no move at all
        return After::end;
    }
    first_ = false;
    if ((body_.followSlopes || body_.stopAtLedge) && reachesEnd(hit)) {
        if (std::abs(v_.x) > std::abs(v_.y) && followSlope()) {
            return std::abs(t_) < 0.005 ? After::end : After::next;
        }
        if (body_.stopAtLedge) {
            const double speed = length(v_);
            // Stops 0.02 short of the end point, so the box stays on the edge it was sliding
            // along.
            p_ = {end_.x - v_.x / speed * 0.02, end_.y - v_.y / speed * 0.02};
            v_ = {0, 0};
            return After::end;
        }
    }
    // Nothing is met in the time left, so the rest of the frame is used up in one step.
    if (hit.time >= t_) {
        p_ = {p_.x + v_.x * t_, p_.y + v_.y * t_};
        return After::end;
    }
    if (body_.stopOnHit || (body_.stopOnFloor && floorHit)) {
        // A zero slide makes hitTerrain place the box at the hit point and end the move there.
        hit.slide = {0, 0};
    }
    return hitTerrain(hit);
}

// Friction brakes the slide of a box that touches something at the start of the frame, unless it
// pushes along the slide; a slide straight down a wall is always braked.
void TerrainSweep::applyFriction(Hit& hit) const {
    TerrainVector& s = hit.slide;
    const double speed = length(s);
    if (speed < 0.005) {
        return;
    }
    const double push = body_.pushX;
    const bool pushing = std::abs(push) >= 0.005 && (push > 0) == (s.x > 0);
    const bool resting = std::hypot(body_.lastMoveX, body_.lastMoveY) < 0.005;
    // An amount of 0.5 with scale 1.2 brakes by 0.6, so a slide of speed 3 goes on at 2.4. A brake
    // at or above the speed stops the slide and never reverses it.
    const double brake = body_.frictionAmount * static_cast<double>(resting ? body_.frictionScaleResting
                                                                            : body_.frictionScaleMoving);
    const bool straightDown = s.y < -0.01 && std::abs(s.x / s.y) < 0.005;
    if (!straightDown && pushing) {
        return;
    }
    if (brake >= speed) {
        s = {0, 0};
    } else {
        s = {s.x - s.x / speed * brake, s.y - s.y / speed * brake};
    }
}

// The slide of the last hit comes to the end of its edge before anything else is met.
bool TerrainSweep::reachesEnd(const Hit& hit) const {
    // reach_ counts from the point where the current sweep starts, so it compares directly with
    // hit.time and t_. It is -1 before the first hit, which keeps this false.
    return reach_ >= 0 && hit.time > reach_ && t_ > reach_;
}

// Carries the box over the joint at the end of its edge onto the floor that continues it, the one
// that rises most in the direction of motion.
bool TerrainSweep::followSlope() {
    const TerrainRegion region = TerrainRegion::around(p_, v_, w_, h_);
    const bool right = v_.x > 0;
    const auto qualifies = [&](const TerrainLine& e) {
        // The edge must be a floor tilted less than about 28 degrees, pass within 0.1 of the joint
        // and, below, run at least 1 further in the direction of motion.
        if (!(e.b > 0.88) || !(std::abs(e.a * end_.x + e.b * end_.y + e.c) <= 0.1)) {
            return false;
        }
        return right ? e.x2 - end_.x >= 1 && end_.x >= e.x1 - 0.001
                     : end_.x - e.x1 >= 1 && end_.x <= e.x2 + 0.001;
    };
    TerrainLine best{};
    std::int32_t bestSource = -1;
    // The line just slid along is tried too: the level cap of a rising floor continues its shifted
    // slope. Either index may lie outside the array.
    for (const std::int32_t index : {hitLine_, nextIndex_}) {
        if (index < 0 || index >= count_ || !region.meets(lines_[index])) {
            continue;
        }
        for (const TerrainLine& e : TerrainExpansion(lines_[index], w_, h_)) {
            // Moving right, a smaller a means a steeper climb: a floor with a -0.3 beats a level
            // one with 0. Moving left the signs swap.
            if (qualifies(e) && (bestSource < 0 || (right ? e.a < best.a : e.a > best.a))) {
                best = e;
                bestSource = index;
            }
        }
    }
    if (bestSource < 0) {
        return false;
    }
    // Has to be saved before hitLine_ changes, since the next sweep narrows the slope of the line
    // being left.
    marker_ = hitLine_;
    hitLine_ = bestSource;
    p_ = {end_.x, -(best.a * end_.x + best.c) / best.b};
    // Horizontal speed is kept and the vertical part follows the new floor: with vx 4 and normal
    // (-0.28, 0.96), vy becomes about 1.17. qualifies keeps best.b above 0.88, so the divisions
    // hold.
    v_ = {v_.x, -best.a * v_.x / best.b};
    t_ -= reach_;
    end_ = right ? TerrainVector{best.x2, best.y2} : TerrainVector{best.x1, best.y1};
    nextIndex_ = right ? best.nextLine : best.prevLine;
    reach_ = reachTime(end_.x - p_.x, v_.x);
    return true;
}

TerrainSweep::After TerrainSweep::hitTerrain(const Hit& hit) {
    p_ = hit.point;
    v_ = hit.slide;
    end_ = hit.end;
    hitLine_ = hit.line;
    nextIndex_ = hit.next;
    reach_ = hit.reach;
    body_.hitTerrain = true;
    if (length(v_) < 0.005) {
        return After::end;
    }
    t_ -= hit.time;
    if (std::abs(hit.time) < 0.005) {
        // Counts hits that use up no time; one that does sets the count back to 0. The fourth in a
        // row ends the move where the box is.
        if (++stalls_ >= 4) {
            return After::end; // wedged
        }
    } else {
        stalls_ = 0;
    }
    return std::abs(t_) < 0.005 ? After::end : After::next;
}

// ---- contact pass -----------------------------------------------------------------------------------

void TerrainSweep::contactPass() {
    const TerrainRegion region{p_.x - 0.1, p_.x + w_ + 0.1, p_.y - 0.1, p_.y + h_ + 0.1};
    for (std::int32_t i = 0; i < count_; ++i) {
        if (!region.meets(lines_[i])) {
            continue;
        }
        // The touch methods may shift p_, so a line later in the array is tested against the
        // corner that earlier contacts left, while the region stays as it was.
        for (const TerrainLine& e : TerrainExpansion(lines_[i], w_, h_)) {
            if (e.vertical != 0) {
                touchVertical(e);
            } else if (e.horizontal != 0) {
                touchHorizontal(e);
            } else {
                touchSloped(e);
            }
        }
    }
}

void TerrainSweep::touchVertical(const TerrainLine& e) {
    if (!(e.y1 <= p_.y - 0.001 && p_.y + 0.001 <= e.y2 && std::abs(e.x1 - p_.x) < 0.005)) {
        return;
    }
    p_.x = e.x1;
    const double f = e.friction / 127.0;
    // An edge open to the right has the box on its right, so it is the box's left wall. Upright
    // edges from expanded ceilings and slopes count here as well.
    if (e.side != 0) {
        raise(body_.leftWallFriction, f);
        body_.riseLeft = 1;
    } else {
        raise(body_.rightWallFriction, f);
        body_.riseRight = 1;
    }
    if ((e.flags & TerrainLine::MarkedWall) != 0) {
        body_.onMarkedWall = true;
    }
}

void TerrainSweep::touchHorizontal(const TerrainLine& e) {
    const bool level = std::abs(e.y1 - p_.y) < 0.005;
    // Contact needs the corner 0.001 inside both ends. Exactly at the first end the line still
    // gives its pass bits, while the extension edge of a floor, which carries none, gives the
    // contact.
    if (!(p_.x >= e.x1 + 0.001 && p_.x <= e.x2 - 0.001)) {
        if (level && p_.x == e.x1) {
            body_.layerPassMask |= e.layerPassBits;
        }
        return;
    }
    if (!level) {
        return;
    }
    p_.y = e.y1;
    // The left end is already checked above. On a floor from 100 to 200, a box of width 20 gets
    // the bits with its corner at 180 but not at 181.
    if (e.x2 >= p_.x + w_) { // stands wholly on it
        body_.layerPassMask |= e.layerPassBits;
    }
    const double f = e.friction / 127.0;
    if (e.side != 0) {
        raise(body_.floorFriction, f);
        body_.floorNormalY = 1;
        // Level ground replaces -1 or a downhill value but leaves uphill and blocked sides as they
        // are.
        raise(body_.riseLeft, 0);
        raise(body_.riseRight, 0);
    } else {
        raise(body_.ceilingFriction, f);
    }
}

void TerrainSweep::touchSloped(const TerrainLine& e) {
    const double nx = e.a;
    const double ny = e.b;
    const bool open = e.side != 0;
    const bool rising = e.y2 > e.y1;
    // With the factor 0.25 the corner counts as touching when it is less than 0.02 from the line.
    if (std::abs((nx * p_.x + ny * p_.y + e.c) * 0.25) >= 0.005) {
        return;
    }
    // A line without a normal (never one the loader accepts) must not turn the box into NaN.
    if (std::abs(ny) > std::abs(nx)) {
        const double y = (open ? 0.001 : -0.001) - (nx * p_.x + e.c) / ny;
        if (!(e.x1 <= p_.x + 0.004 && p_.x - 0.004 <= e.x2) || !std::isfinite(y)) {
            return;
        }
        p_.y = y;
    } else {
        // A falling floor and a rising ceiling are open to the right, so the corner is set 0.001
        // to the right of the line; for the other two it goes to the left.
        const double g = (rising != (e.x2 > e.x1)) == open ? 0.001 : -0.001;
        const double x = g - (ny * p_.y + e.c) / nx;
        if (!(p_.y >= std::min(e.y1, e.y2) - 0.004 && p_.y <= std::max(e.y1, e.y2) + 0.004) ||
            !std::isfinite(x)) {
            return;
        }
        p_.x = x;
    }
    const double f = e.friction / 127.0;
    const double wallShare = std::abs(nx) * f;
    if (open) {
        // Friction is split by the normal. A rising floor with friction 127 and normal (-0.6, 0.8)
        // offers 0.8 as floor and 0.6 as right wall friction, with rise -0.6 on the left and 0.6
        // on the right.
        raise(body_.floorFriction, std::abs(ny) * f);
        raise(body_.floorNormalY, ny);
        raise(rising ? body_.rightWallFriction : body_.leftWallFriction, wallShare);
        raise(body_.riseLeft, rising ? -std::abs(nx) : std::abs(nx));
        raise(body_.riseRight, rising ? std::abs(nx) : -std::abs(nx));
    } else {
        // A sloped ceiling shares its friction the same way, but the side it closes counts as
        // fully blocked, whatever the angle.
        raise(body_.ceilingFriction, std::abs(ny) * f);
        raise(rising ? body_.leftWallFriction : body_.rightWallFriction, wallShare);
        (rising ? body_.riseLeft : body_.riseRight) = 1;
    }
}

} // namespace tesk
