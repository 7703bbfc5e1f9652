#include "platform/gfx/gl/SdlEvents.h"

#include <SDL.h>
#include <algorithm>
#include <vector>

namespace platform::gfx {
namespace {

std::vector<SdlEventListener*>& listeners() {
    static std::vector<SdlEventListener*> instance;
    return instance;
}

} // namespace

void addSdlEventListener(SdlEventListener* listener) {
    listeners().push_back(listener);
}

void removeSdlEventListener(SdlEventListener* listener) {
    std::erase(listeners(), listener);
}

void dispatchSdlEvent(const SDL_Event& event) {
    // A copy, so that a listener may unregister while it is called.
    const std::vector<SdlEventListener*> current = listeners();
    for (SdlEventListener* listener : current) {
        listener->onSdlEvent(event);
    }
}

} // namespace platform::gfx
