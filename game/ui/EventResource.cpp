/*
 * Fills the event scene's resource set from two fixed tables, one of picture paths and one of
 * sound paths, both indexed by slot number. The constructor walks each table once: a picture slot
 * gets an image object, a sound slot only its file name. The static lookups read the same tables,
 * so a path is changed in one place.
 */
#include "game/ui/EventResource.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"

#include <array>

namespace tesk {
namespace {

#define PORTRAIT(stem) u"data/character/event/" stem ".png"

// Each portrait block is 11 slots long, as portraitSlots expects: sera from 1, saki from 12, mill
// from 23. Spare slots inside a block hold the empty picture, so adding or dropping a row would
// shift the blocks after it.
constexpr std::array<const char16_t*, EventImage::count> imageFiles = {
    PORTRAIT("empty"),
    PORTRAIT("sera00"),
    PORTRAIT("sera101"),
    PORTRAIT("sera102"),
    PORTRAIT("sera103"),
    PORTRAIT("sera104"),
    PORTRAIT("sera105"),
    PORTRAIT("sera106"),
    PORTRAIT("empty"),
    PORTRAIT("empty"),
    PORTRAIT("empty"),
    PORTRAIT("empty"),
    PORTRAIT("saki00"),
    PORTRAIT("saki101"),
    PORTRAIT("saki102"),
    PORTRAIT("saki103"),
    PORTRAIT("saki104"),
    PORTRAIT("saki105"),
    PORTRAIT("saki106"),
    PORTRAIT("saki107"),
    PORTRAIT("saki108"),
    PORTRAIT("saki109"),
    PORTRAIT("saki110"),
    PORTRAIT("mill00"),
    PORTRAIT("mill01"),
    PORTRAIT("mill02"),
    PORTRAIT("mill03"),
    PORTRAIT("mill04"),
    PORTRAIT("mill05"),
    PORTRAIT("mill06"),
    PORTRAIT("mill07"),
    PORTRAIT("empty"),
    PORTRAIT("empty"),
    PORTRAIT("empty"),
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

#undef PORTRAIT

constexpr std::array<const char16_t*, EventSE::count> soundFiles = {
    u"data/se/match/pi41.wav",
    u"data/se/match/step13a.wav",
    u"data/se/match/eco03.wav",
    u"data/se/match/warp01.wav",
    u"data/se/match/weapon00.wav",
    u"data/se/match/swing40_c.wav",
    u"data/se/match/metal11.wav",
    u"data/se/match/step12_ch1.wav",
    u"data/se/match/swing19_h.wav",
    u"data/se/match/step12.wav",
    u"data/se/match/step12.wav",
    u"data/se/match/step12.wav",
    nullptr,
};

} // namespace

EventResource::EventResource() {
    for (std::int32_t i = 0; i < EventImage::count; ++i) {
        if (const char16_t* file = imageFiles[static_cast<std::size_t>(i)]) {
            setImage(i, vx::makeShared<vx::game::FileImage>(file));
        }
    }
    for (std::int32_t i = 0; i < EventSE::count; ++i) {
        if (const char16_t* file = soundFiles[static_cast<std::size_t>(i)]) {
            setFileName(i, file);
        }
    }
}

// The index is not checked: it must lie in 0 to EventImage::count - 1.
const char16_t* EventResource::imageFile(std::int32_t index) {
    return imageFiles[static_cast<std::size_t>(index)];
}

const char16_t* EventResource::soundFile(std::int32_t index) {
    return soundFiles[static_cast<std::size_t>(index)];
}

} // namespace tesk
