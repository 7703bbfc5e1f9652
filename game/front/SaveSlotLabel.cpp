/*
 * Turns a slot file into the texts shown for it. readSlotLabel reads the file and passes the
 * result to slotLabel, which picks the state and has the date and play time formatted. Nothing is
 * kept between calls.
 */
#include "game/front/SaveSlotLabel.h"

#include "game/scene/FileTime.h"

namespace tesk {
namespace {

constexpr std::int32_t framesPerHour = 216000;
constexpr std::int32_t framesPerMinute = 3600;
constexpr std::int32_t framesPerSecond = 60;

std::u16string number(std::int64_t value) {
    // std::to_string yields only ASCII digits and perhaps a minus sign, so widening char by char
    // gives valid UTF-16.
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

std::u16string twoDigits(std::int64_t value) {
    std::u16string text(value < 10 ? u"0" : u"");
    text += number(value);
    return text;
}

std::u16string dateText(const CivilTime& time) {
    return number(time.year) + u"/" + number(time.month) + u"/" + number(time.day) + u"  " +
           number(time.hour) + u":" + number(time.minute) + u":" + number(time.second);
}

} // namespace

std::u16string slotFileName(int slot) {
    return u"save/save" + number(slot + 1) + u".dat";
}

std::u16string playTimeText(std::int32_t frames) {
    const std::int32_t counted = frames < 0 ? 0 : frames;
    // 450420 frames give 2 hours, 125 % 60 = 5 minutes and 7507 % 60 = 7 seconds, shown as
    // 2:05:07. The hours are not wrapped.
    return u"PlayTime  " + number(counted / framesPerHour) + u":" +
           twoDigits(counted / framesPerMinute % 60) + u":" + twoDigits(counted / framesPerSecond % 60);
}

SlotLabel slotLabel(const SaveSlotFile& slot) {
    // Must come before the record is used: the lines below dereference slot.record on the strength
    // of the Saved state alone.
    if (slot.state != SaveSlotState::Saved) {
        return {slot.state, {}, {}};
    }
    // A record is decoded only when its time has a date.
    const std::optional<CivilTime> time = splitFileTime(slot.record->fileTime);
    if (!time) {
        return {SaveSlotState::Unreadable, {}, {}};
    }
    return {SaveSlotState::Saved, dateText(*time), playTimeText(slot.record->playFrames)};
}

SlotLabel readSlotLabel(std::u16string_view path) {
    return slotLabel(readSaveSlot(path));
}

} // namespace tesk
