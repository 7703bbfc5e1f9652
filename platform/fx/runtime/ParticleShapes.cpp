/*
 * Turns each emitter's particles into world-space quads and passes them to the renderer's addQuad,
 * so the draw calls belong inside a rendering pass and after the camera is set. Sprites and rings
 * are laid out on the camera's right and up axes, one particle at a time. A ribbon needs its
 * neighbours, so trace() first works out all points and draw() then joins them in pairs.
 */
#include "platform/fx/runtime/ParticleShapes.h"

#include "platform/fx/runtime/ParticleRenderer.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform::fx {
namespace {

QuadVertex corner(glm::vec3 p, std::uint32_t color, float u, float v) {
    return {p.x, p.y, p.z, color, u, v};
}

glm::vec3 worldOf(const EmitterDraw& e, const Particle& particle) {
    return glm::vec3(e.transform * glm::vec4(particle.position, 1.0f));
}

// The camera's axes across and up the screen; across is reversed for a mirrored instance, which
// also reverses its particles' turning and flips their textures.
struct ScreenAxes {
    glm::vec3 across;
    glm::vec3 up;
};

ScreenAxes screenAxes(const ParticleRenderer& renderer, const EmitterDraw& e) {
    const CameraAxes& camera = renderer.camera();
    return {e.mirrored ? -camera.right : camera.right, camera.up};
}

} // namespace

void SpriteShape::draw(const EmitterDraw& e) {
    const ScreenAxes axes = screenAxes(renderer_, e);
    const std::int32_t blend = e.emitter.data().blend;
    for (const Particle& particle : e.emitter.particles()) {
        const ParticleLook look = e.emitter.look(particle);
        const glm::vec3 centre = worldOf(e, particle);
        const float c = std::cos(look.angle);
        const float s = std::sin(look.angle);
        // Half extents, turned in the screen plane: at 90 degrees x points along up and y against
        // across. The plane scale acts on the sprite's own turned axes, so a stretched sprite
        // keeps its shape as it turns.
        const glm::vec3 x = (axes.across * c + axes.up * s) * (0.5f * look.size * e.planeScale.x);
        const glm::vec3 y = (axes.up * c - axes.across * s) * (0.5f * look.size * e.planeScale.y);
        const std::uint32_t k = look.color;
        // Top left, top right, bottom left, bottom right before turning, the corner order that the
        // index pattern expects.
        renderer_.addQuad({corner(centre - x + y, k, look.uv0.x, look.uv0.y),
                           corner(centre + x + y, k, look.uv1.x, look.uv0.y),
                           corner(centre - x - y, k, look.uv0.x, look.uv1.y),
                           corner(centre + x - y, k, look.uv1.x, look.uv1.y)},
                          e.texture, blend);
    }
}

void RingShape::draw(const EmitterDraw& e) {
    const ScreenAxes axes = screenAxes(renderer_, e);
    const EmitterData& data = e.emitter.data();
    const auto segments = static_cast<float>(data.ringSegments);
    for (const Particle& particle : e.emitter.particles()) {
        const ParticleLook look = e.emitter.look(particle);
        const glm::vec3 centre = worldOf(e, particle);
        const float outer = 0.5f * look.size;
        // With size 4 and ringInner 0.5 the band runs from radius 1 to radius 2; at 0 the inner
        // corners meet in the centre.
        const float inner = outer * data.ringInner;
        // Here the scale acts on the screen axes after the angle, so unequal factors give an
        // ellipse that does not turn; the angle only moves where the texture starts.
        const auto direction = [&](float t) {
            const float phi = look.angle + glm::two_pi<float>() * t;
            return axes.across * (std::cos(phi) * e.planeScale.x) +
                   axes.up * (std::sin(phi) * e.planeScale.y);
        };
        const auto u = [&](float t) { return look.uv0.x + (look.uv1.x - look.uv0.x) * t; };
        // Each quad's t1 is computed just like the next one's t0, so neighbours share their edge
        // without a crack. With 4 segments the first spans t from 0 to 0.25. With none the loop
        // does not run, and nothing is divided by zero.
        for (std::int32_t k = 0; k < data.ringSegments; ++k) {
            const float t0 = static_cast<float>(k) / segments;
            const float t1 = static_cast<float>(k + 1) / segments;
            const glm::vec3 d0 = direction(t0);
            const glm::vec3 d1 = direction(t1);
            renderer_.addQuad({corner(centre + d0 * outer, look.color, u(t0), look.uv0.y),
                               corner(centre + d1 * outer, look.color, u(t1), look.uv0.y),
                               corner(centre + d0 * inner, look.color, u(t0), look.uv1.y),
                               corner(centre + d1 * inner, look.color, u(t1), look.uv1.y)},
                              e.texture, data.blend);
        }
    }
}

void RibbonShape::trace(const EmitterDraw& e) {
    const std::vector<Particle>& particles = e.emitter.particles();
    const std::size_t n = particles.size();
    points_.resize(n);
    // All positions come first, because the second loop also reads the point after the current
    // one.
    for (std::size_t i = 0; i < n; ++i) {
        points_[i].position = worldOf(e, particles[i]);
    }
    const CameraAxes& camera = renderer_.camera();
    // A ribbon has no fixed direction on the screen, so its width takes the mean of both factors:
    // 2 and 1 give 1.5.
    const float widthScale = 0.5f * (e.planeScale.x + e.planeScale.y);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous to the next point, and at the ends to the one
        // neighbour: for three points p1 - p0, p2 - p0, p2 - p1.
        const glm::vec3 along = points_[i + 1 < n ? i + 1 : i].position - points_[i > 0 ? i - 1 : i].position;
        const glm::vec3 side = glm::cross(along, camera.forward);
        const float length = glm::length(side);
        const ParticleLook look = e.emitter.look(particles[i]);
        // The cross product vanishes where the strip runs along the view or its neighbours
        // coincide; the camera's up then stands in.
        points_[i].side = (length > 1e-6f ? side / length : camera.up) * (0.5f * look.size * widthScale);
        points_[i].color = look.color;
    }
}

void RibbonShape::draw(const EmitterDraw& e) {
    // Two points are the least that make a strip, and this also keeps the divisor last at 1 or
    // more.
    if (e.emitter.particles().size() < 2) {
        return;
    }
    trace(e);
    const auto last = static_cast<float>(points_.size() - 1);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Point& a = points_[i];
        const Point& b = points_[i + 1];
        const float ua = static_cast<float>(i) / last;
        const float ub = static_cast<float>(i + 1) / last;
        renderer_.addQuad(
            {corner(a.position + a.side, a.color, ua, 0.0f), corner(b.position + b.side, b.color, ub, 0.0f),
             corner(a.position - a.side, a.color, ua, 1.0f), corner(b.position - b.side, b.color, ub, 1.0f)},
            e.texture, e.emitter.data().blend);
    }
}

} // namespace platform::fx
