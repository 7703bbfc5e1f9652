#pragma once
// The shape renderers of our renderer: they turn an emitter's particles into camera-facing quads
// in world space. Sprites are one quad per particle, turned by its angle; rings are a band of
// quads around each particle; a ribbon is one strip through an emitter's particles, oldest first.
// Flipbook cells apply to sprites and rings; a ribbon spans its whole texture.
#include "platform/fx/ShapeRenderer.h"
#include "platform/fx/runtime/ParticleEmitter.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace platform::fx {

class ParticleRenderer;

// One emitter of one instance, ready to draw.
struct EmitterDraw {
    const ParticleEmitter& emitter;
    const glm::mat4& transform; // the instance's
    glm::vec2 planeScale;       // size factors across and up the screen
    bool mirrored;
    TextureRef texture;
};

class ParticleShape : public ShapeRenderer {
public:
    ParticleShape(ParticleRenderer& renderer, ShapeKind kind) : renderer_(renderer), kind_(kind) {}
    ShapeKind kind() const override { return kind_; }
    virtual void draw(const EmitterDraw& emitter) = 0;

protected:
    ParticleRenderer& renderer_;

private:
    ShapeKind kind_;
};

class SpriteShape final : public ParticleShape {
public:
    explicit SpriteShape(ParticleRenderer& renderer) : ParticleShape(renderer, ShapeKind::sprite) {}
    void draw(const EmitterDraw& emitter) override;
};

class RibbonShape final : public ParticleShape {
public:
    explicit RibbonShape(ParticleRenderer& renderer) : ParticleShape(renderer, ShapeKind::ribbon) {}
    void draw(const EmitterDraw& emitter) override;

private:
    struct Point {
        glm::vec3 position;
        glm::vec3 side; // from the centre line to one edge
        std::uint32_t color;
    };
    void trace(const EmitterDraw& emitter);

    std::vector<Point> points_; // kept to spare an allocation per draw
};

class RingShape final : public ParticleShape {
public:
    explicit RingShape(ParticleRenderer& renderer) : ParticleShape(renderer, ShapeKind::ring) {}
    void draw(const EmitterDraw& emitter) override;
};

// Tracks and models: our format has no such emitters, so nothing is ever drawn through these.
class AcceptedShape final : public ParticleShape {
public:
    AcceptedShape(ParticleRenderer& renderer, ShapeKind kind) : ParticleShape(renderer, kind) {}
    void draw(const EmitterDraw&) override {}
};

} // namespace platform::fx
