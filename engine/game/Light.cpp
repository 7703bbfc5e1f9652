/*
 * Ties each light's lifetime to one index from the shared LightIdPool, so no two live lights hold
 * the same index, and builds a directional light's device description afresh on each call.
 */
#include "engine/game/Light.h"

#include "engine/game/LightIdPool.h"

namespace vx::game {

Light::Light() : id_(LightIdPool::instance().take()) {}

Light::~Light() {
    LightIdPool::instance().giveBack(id_);
}

DirectionalLight::DirectionalLight(float x, float y, float z, float r, float g, float b, float a)
    : direction_{x, y, z}, diffuse_{r, g, b, a} {}

platform::gfx::Light DirectionalLight::getD3DLight() const {
    platform::gfx::Light light;
    light.type = platform::gfx::D3DLIGHT_DIRECTIONAL;
    light.diffuse = diffuse_;
    light.specular = specular_;
    light.ambient = ambient_;
    light.direction = direction_;
    return light;
}

} // namespace vx::game
