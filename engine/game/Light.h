#pragma once
// Lights of the 3D batch (Graphics3D::addLight). Each holds a device light index from the
// process's LightIdPool from construction to destruction.
#include "platform/gfx/Types.h"

#include <boost/noncopyable.hpp>

#include <cstdint>

namespace vx::game {

class Light : private boost::noncopyable {
public:
    // Gives the id back.
    virtual ~Light();

    // What SetLight receives for this light.
    virtual platform::gfx::Light getD3DLight() const = 0;
    // The index for SetLight and LightEnable.
    std::uint32_t id() const { return id_; }

protected:
    // Takes the lowest free id.
    Light();

private:
    std::uint32_t id_;
};

// Light from one direction: diffuse only; its specular and ambient parts are black.
class DirectionalLight final : public Light {
public:
    DirectionalLight(float x, float y, float z, float r, float g, float b, float a);

    platform::gfx::Light getD3DLight() const override;

private:
    platform::gfx::Vector3 direction_;
    platform::gfx::ColorValue diffuse_;
    platform::gfx::ColorValue specular_{0.0f, 0.0f, 0.0f, 1.0f};
    platform::gfx::ColorValue ambient_{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace vx::game
