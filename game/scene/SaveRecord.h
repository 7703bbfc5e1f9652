#pragma once
// The save file's record: 412 little-endian bytes, no header or checksum. Decoding checks what it
// takes in, so a damaged or edited file cannot put values into the game that it never makes.
#include "game/scene/Inventory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tesk {

inline constexpr std::size_t saveFileSize = 412;
inline constexpr int saveArtsLevelCount = 54;

// One heroine's six arts slots (ids, 0 = empty) and eight equipment slots (item ids, 0 = empty).
struct HeroineSaveBlock {
    static constexpr std::size_t size = 56;
    std::array<std::int32_t, 6> arts{};
    std::array<std::int32_t, 8> equipment{};
    bool operator==(const HeroineSaveBlock&) const = default;
};

struct SaveRecord {
    std::uint64_t fileTime = 0; // local time of saving
    std::int32_t playFrames = 0;
    std::int32_t mana = 0;
    std::array<std::int32_t, saveArtsLevelCount> levels{}; // in the arts table's walk order
    Inventory inventory;
    HeroineSaveBlock sera;
    HeroineSaveBlock saki;
    std::uint8_t progressFlags = 0; // bits 0..3
    bool operator==(const SaveRecord&) const = default;
};

// Byte offsets of the record's fields.
namespace saveOffset {
inline constexpr std::size_t fileTime = 0;
inline constexpr std::size_t playFrames = 8;
inline constexpr std::size_t mana = 12;
inline constexpr std::size_t levels = 16;
inline constexpr std::size_t inventory = 232;
inline constexpr std::size_t sera = 299;
inline constexpr std::size_t saki = 355;
inline constexpr std::size_t progressFlags = 411;
} // namespace saveOffset

using SaveFileBytes = std::array<std::uint8_t, saveFileSize>;

SaveFileBytes encodeSaveRecord(const SaveRecord& record);

// Empty unless the bytes are exactly one record whose time has a date. Levels are clamped to
// 0..3; equipment ids other than 0 and 2..17 become 0; arts ids that are no art or belong to the
// other heroine become 0; counts, mana and play frames below 0 become 0; flag bits above 3 go.
std::optional<SaveRecord> decodeSaveRecord(std::span<const std::uint8_t> bytes);

void encodeHeroineBlock(const HeroineSaveBlock& block, std::span<std::uint8_t, HeroineSaveBlock::size> out);
// The block as stored, unchecked.
HeroineSaveBlock decodeHeroineBlock(std::span<const std::uint8_t, HeroineSaveBlock::size> in);
// The block with every slot the heroine could not have filled emptied.
HeroineSaveBlock sanitizeHeroineBlock(const HeroineSaveBlock& block, bool sera);

} // namespace tesk
