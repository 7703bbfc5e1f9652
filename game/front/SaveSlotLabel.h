#pragma once
// What the save-slot screen shows for one slot file: free, the date and play time of its save, or
// unreadable (not a whole save, or a time without a date), which starts a new game like a free one.
#include "game/scene/SaveFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tesk {

struct SlotLabel {
    SaveSlotState state = SaveSlotState::Free;
    // "2017/8/12  9:5:30" and "PlayTime  2:05:07" while Saved; empty otherwise.
    std::u16string date;
    std::u16string playTime;
};

// Texts of the free and the unreadable slot.
inline constexpr std::u16string_view newGameText = u"New Game";
inline constexpr std::u16string_view unreadableText = u"Unreadable Data";

// "save/save" + (slot + 1) + ".dat".
std::u16string slotFileName(int slot);
SlotLabel slotLabel(const SaveSlotFile& slot);
SlotLabel readSlotLabel(std::u16string_view path);
// Hours without leading zeros, then two-digit minutes and seconds; negative counts show as 0.
std::u16string playTimeText(std::int32_t frames);

} // namespace tesk
