/*
 * Converts a save record to and from its fixed byte layout. Encoding writes the fields at their
 * offsets as they are, apart from masking the flags. Decoding refuses a wrong size or an
 * impossible time outright, but repairs other bad values field by field, so one bad slot does not
 * cost the whole save. Heroine blocks are first decoded raw and then sanitized.
 */
#include "game/scene/SaveRecord.h"

#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/scene/FileTime.h"

#include "engine/core/LittleEndian.h"

#include <algorithm>

namespace tesk {
namespace {

// These checks prove that the fields from the levels on adjoin without gap or overlap: 16 + 4 * 54
// = 232, 299 + 56 = 355, 355 + 56 = 411, and one flag byte ends the file at 412. Changing a size
// without moving the offsets stops the build.
static_assert(saveOffset::inventory + Inventory::blockSize == saveOffset::sera);
static_assert(saveOffset::sera + HeroineSaveBlock::size == saveOffset::saki);
static_assert(saveOffset::saki + HeroineSaveBlock::size == saveOffset::progressFlags);
static_assert(saveOffset::progressFlags + 1 == saveFileSize);
static_assert(saveOffset::levels + 4 * saveArtsLevelCount == saveOffset::inventory);
static_assert(saveArtsLevelCount == artsCount);

// Shifting makes the byte order independent of the machine: 0x01020304 is stored as 04 03 02 01.
void storeU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The cast keeps the two's complement bits, so -1 is stored as four FF bytes and loadI32() gets -1
// back.
void storeI32(std::uint8_t* at, std::int32_t value) {
    storeU32(at, static_cast<std::uint32_t>(value));
}

std::int32_t loadI32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(vx::loadU32Le(at));
}

template <std::size_t N>
void storeAll(std::uint8_t* at, const std::array<std::int32_t, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        storeI32(at + 4 * i, values[i]);
    }
}

template <std::size_t N>
void loadAll(const std::uint8_t* at, std::array<std::int32_t, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = loadI32(at + 4 * i);
    }
}

// The inequality acts as an exclusive or: Sera may hold an art when it is not one of Saki's, Saki
// when it is.
bool heroineMayHold(int artsId, bool sera) {
    return isArtsId(artsId) && isSakiArtsId(artsId) != sera;
}

} // namespace

void encodeHeroineBlock(const HeroineSaveBlock& block, std::span<std::uint8_t, HeroineSaveBlock::size> out) {
    storeAll(out.data(), block.arts);
    // The six arts fill bytes 0 to 23, so the equipment starts at 24 and its eight ids end the
    // block at 56.
    storeAll(out.data() + 4 * block.arts.size(), block.equipment);
}

HeroineSaveBlock decodeHeroineBlock(std::span<const std::uint8_t, HeroineSaveBlock::size> in) {
    HeroineSaveBlock block;
    loadAll(in.data(), block.arts);
    loadAll(in.data() + 4 * block.arts.size(), block.equipment);
    return block;
}

HeroineSaveBlock sanitizeHeroineBlock(const HeroineSaveBlock& block, bool sera) {
    HeroineSaveBlock clean = block;
    for (std::int32_t& id : clean.arts) {
        // 0 marks an empty slot and passes untested; a refused id becomes 0 in place, so the other
        // slots keep their positions.
        if (id != 0 && !heroineMayHold(id, sera)) {
            id = 0;
        }
    }
    for (std::int32_t& id : clean.equipment) {
        if (id != 0 && !isEquipmentId(id)) {
            id = 0;
        }
    }
    return clean;
}

SaveFileBytes encodeSaveRecord(const SaveRecord& record) {
    SaveFileBytes bytes{};
    // Low half first, then the high half, which makes the eight bytes one little-endian 64-bit
    // number.
    storeU32(&bytes[saveOffset::fileTime], static_cast<std::uint32_t>(record.fileTime));
    storeU32(&bytes[saveOffset::fileTime + 4], static_cast<std::uint32_t>(record.fileTime >> 32));
    storeI32(&bytes[saveOffset::playFrames], record.playFrames);
    storeI32(&bytes[saveOffset::mana], record.mana);
    storeAll(&bytes[saveOffset::levels], record.levels);
    record.inventory.write(std::span(bytes).subspan<saveOffset::inventory, Inventory::blockSize>());
    encodeHeroineBlock(record.sera, std::span(bytes).subspan<saveOffset::sera, HeroineSaveBlock::size>());
    encodeHeroineBlock(record.saki, std::span(bytes).subspan<saveOffset::saki, HeroineSaveBlock::size>());
    bytes[saveOffset::progressFlags] = record.progressFlags & 0x0F;
    return bytes;
}

std::optional<SaveRecord> decodeSaveRecord(std::span<const std::uint8_t> bytes) {
    // With the size settled here, the fixed offsets below all stay inside the bytes.
    if (bytes.size() != saveFileSize) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t, saveFileSize> file = bytes.first<saveFileSize>();
    SaveRecord record;
    // The high half is widened to 64 bits before the shift; shifting a 32-bit value by 32 would be
    // undefined.
    record.fileTime = vx::loadU32Le(&file[saveOffset::fileTime]) |
                      std::uint64_t{vx::loadU32Le(&file[saveOffset::fileTime + 4])} << 32;
    // Bytes of the right length can still be something else; a time that cannot be split into a
    // date rejects them.
    if (!splitFileTime(record.fileTime)) {
        return std::nullopt;
    }
    record.playFrames = std::max(0, loadI32(&file[saveOffset::playFrames]));
    record.mana = std::max(0, loadI32(&file[saveOffset::mana]));
    loadAll(&file[saveOffset::levels], record.levels);
    for (std::int32_t& level : record.levels) {
        // A damaged level is pulled to the nearest bound: -1 becomes 0 and 9 becomes 3.
        level = std::clamp(level, 0, maxArtsLevel);
    }
    record.inventory.read(file.subspan<saveOffset::inventory, Inventory::blockSize>());
    // The flag names the owner, so an art of one heroine found in the other's block is emptied.
    record.sera = sanitizeHeroineBlock(
        decodeHeroineBlock(file.subspan<saveOffset::sera, HeroineSaveBlock::size>()), true);
    record.saki = sanitizeHeroineBlock(
        decodeHeroineBlock(file.subspan<saveOffset::saki, HeroineSaveBlock::size>()), false);
    record.progressFlags = file[saveOffset::progressFlags] & 0x0F;
    return record;
}

} // namespace tesk
