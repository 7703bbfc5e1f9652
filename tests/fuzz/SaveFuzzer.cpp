// The save record over any bytes: an accepted file holds only values the game can make, the
// save-slot screen labels it with its date and play time, and it writes back to bytes that read as
// the same record.
#include "game/front/SaveSlotLabel.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/scene/SaveRecord.h"
#include "tests/fuzz/support/Check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using vx::fuzz::check;

// An id of 0 is an empty slot. For Sera the flag is true, so isSakiArtsId must be false for her
// arts; for Saki the flag is false and it must be true. Equipment has no such owner test.
void checkBlock(const tesk::HeroineSaveBlock& block, bool sera) {
    for (std::int32_t id : block.arts) {
        check(id == 0 || (tesk::isArtsId(id) && tesk::isSakiArtsId(id) != sera),
              "arts slots hold the owner's arts");
    }
    for (std::int32_t id : block.equipment) {
        check(id == 0 || tesk::isEquipmentId(id), "equipment slots hold equipment");
    }
}

void checkRanges(const tesk::SaveRecord& record) {
    check(record.playFrames >= 0 && record.mana >= 0, "play frames and mana are not negative");
    check(std::all_of(record.levels.begin(), record.levels.end(), [](int l) { return l >= 0 && l <= 3; }),
          "levels are 0..3");
    // The last id is included, as both constants name real materials.
    for (int id = tesk::firstMaterialId; id <= tesk::lastMaterialId; ++id) {
        check(record.inventory.count(id) >= 0, "counts are not negative");
    }
    // Below 16 only bits 0 to 3 can be set: 15 has all four, while 16 would be a fifth.
    check(record.progressFlags < 16, "four progress flags");
    checkBlock(record.sera, true);
    checkBlock(record.saki, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<tesk::SaveRecord> record = tesk::decodeSaveRecord({data, size});
    // Holds in one direction only: a file of the right size may still be refused for its contents.
    check(!record || size == tesk::saveFileSize, "only whole records are accepted");
    // A refusal is a normal outcome, and nothing below could run without a record.
    if (!record) {
        return 0;
    }
    checkRanges(*record);
    // The slot takes its own copy of the raw bytes next to the decoded record, as a saved slot
    // carries both.
    const tesk::SlotLabel label =
        tesk::slotLabel({tesk::SaveSlotState::Saved, std::vector<std::uint8_t>(data, data + size), record});
    check(label.state == tesk::SaveSlotState::Saved && !label.date.empty() && !label.playTime.empty(),
          "an accepted record is labelled with its date and play time");
    // The new bytes are not compared with the input, so an accepted file may differ from what the
    // encoder writes. What must agree is the record read back from them, and then the bytes of a
    // second encoding.
    const tesk::SaveFileBytes again = tesk::encodeSaveRecord(*record);
    const std::optional<tesk::SaveRecord> back = tesk::decodeSaveRecord(again);
    check(back && *back == *record, "an accepted record writes back to bytes that read the same");
    check(tesk::encodeSaveRecord(*back) == again, "writing is stable");
    return 0;
}
