/*
 * Chooses which backend object a caller receives: the installed factory's if there is one,
 * otherwise the OpenGL one.
 */
#include "platform/gfx/Direct3D.h"

#include "platform/gfx/gl/GLDirect3D.h"

#include <utility>

namespace platform::gfx {
namespace {

// Constructed on first use, so installing a factory during static initialization works too.
Direct3DFactory& factory() {
    static Direct3DFactory instance;
    return instance;
}

} // namespace

Direct3D* direct3DCreate() {
    return factory() ? factory()() : createGLDirect3D();
}

void setDirect3DFactory(Direct3DFactory replacement) {
    factory() = std::move(replacement);
}

} // namespace platform::gfx
