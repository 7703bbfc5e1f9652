#pragma once
// A save slot's file on the disk: read whole and checked, and replaced as a whole so that a crash,
// a full disk or a read-only folder never costs the save that was there.
#include "game/scene/SaveRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class FileReplacement;
}

namespace tesk {

enum class SaveSlotState {
    Free,       // no file, or a folder of that name: a new game
    Unreadable, // a file that cannot be opened or holds no record: a new game, the file kept aside
    Saved,
};

struct SaveSlotFile {
    SaveSlotState state = SaveSlotState::Free;
    std::vector<std::uint8_t> bytes;  // the whole file while Saved
    std::optional<SaveRecord> record; // decoded and checked while Saved
};

SaveSlotFile readSaveSlot(std::u16string_view path);

// Writes the bytes into the replacement file; a test puts a failing writer in its place.
using SaveWriter = std::function<bool(platform::FileReplacement& file, std::span<const std::uint8_t> bytes)>;

// Replaces the slot's file with the bytes, making its folder when missing. A file there that is
// Unreadable is kept as path + ".bad". False, with stderr saying why and the old file untouched,
// on failure.
bool writeSaveFile(std::u16string_view path, std::span<const std::uint8_t> bytes,
                   const SaveWriter& writer = {});

} // namespace tesk
