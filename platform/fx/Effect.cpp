/*
 * Passes effect creation on to the manager, so the backend in use decides the concrete effect
 * class.
 */
#include "platform/fx/Effect.h"

#include "platform/fx/Manager.h"

#include <cassert>

namespace platform::fx {

Effect* Effect::create(Manager* manager, const char16_t* path, std::string* error) {
    assert(manager != nullptr && path != nullptr);
    return manager->createEffect(path, error);
}

} // namespace platform::fx
