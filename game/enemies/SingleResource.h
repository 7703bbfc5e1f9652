#pragma once
// The one resource set of an enemy kind: built on the first request, shared by every enemy that
// holds it, released with the last of them and built again on the next request.
#include "engine/core/MakeShared.h"
#include "engine/core/SharedPtr.h"

namespace tesk {

template <class R>
class SingleResource {
public:
    static vx::SharedPtr<R> get() {
        static vx::WeakPtr<R> instance;
        vx::SharedPtr<R> set = instance.lock();
        if (!set) {
            set = vx::makeShared<R>();
            instance = set;
        }
        return set;
    }
};

} // namespace tesk

#include "engine/game/FileImage.h"

#include <cstddef>
#include <cstdint>

namespace tesk {

// Fills a set's image slots from archive paths (nullptr leaves a slot empty) and names its
// sounds, both in slot order.
template <class Set, std::size_t nImages, std::size_t nSounds>
void fillResourceSet(Set& set, const char16_t* const (&images)[nImages],
                     const char16_t* const (&sounds)[nSounds]) {
    for (std::size_t i = 0; i < nImages; ++i) {
        if (images[i] != nullptr) {
            set.setImage(static_cast<std::int32_t>(i), vx::makeShared<vx::game::FileImage>(images[i]));
        }
    }
    for (std::size_t i = 0; i < nSounds; ++i) {
        set.setFileName(static_cast<std::int32_t>(i), sounds[i]);
    }
}

} // namespace tesk
