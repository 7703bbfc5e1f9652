#pragma once
// The event scene's resource set: the portrait pictures and the script's sounds (the typing click
// is sound 0). Sound 12 has a slot but no file.
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct EventImage {
    enum : std::int32_t { count = 38 };
};
struct EventEffect {
    enum : std::int32_t { count = 1 };
};
struct EventSE {
    enum : std::int32_t { typing, count = 13 };
    // The sounds a script may play: the slots with a file.
    static constexpr std::int32_t playableCount = 12;
};

class EventResource final : public ResourceManager<EventImage, EventImage::count, EventEffect,
                                                   EventEffect::count, EventSE, EventSE::count> {
public:
    // Opens every portrait picture (a missing one is fatal) and names the sounds.
    EventResource();
    // The archive name of an image slot, null for a slot left empty.
    static const char16_t* imageFile(std::int32_t index);
    static const char16_t* soundFile(std::int32_t index);
};

} // namespace tesk
