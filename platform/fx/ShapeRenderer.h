#pragma once
// One kind of shape drawing, made by a renderer and handed to a manager, which owns it from then
// on. A manager draws the emitters of a kind only through the shape renderer it was given for it.
#include "platform/fx/Types.h"

namespace platform::fx {

class ShapeRenderer {
public:
    virtual ~ShapeRenderer() = default;
    virtual ShapeKind kind() const = 0;
};

} // namespace platform::fx
