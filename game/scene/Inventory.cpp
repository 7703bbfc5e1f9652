/*
 * Keeps the player's items by id range, as ownership bits or counts, and converts them to and from
 * a fixed block of bytes. add and count choose the storage by the same id tests, and write and
 * read share one layout, so each pair must change together.
 */
#include "game/scene/Inventory.h"

#include "engine/core/LittleEndian.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr std::size_t countsOffset = 2;
// With 16 materials this is 2 + 64 = 66, the last byte of the block.
constexpr std::size_t keyOffset = countsOffset + 4 * Inventory::materialCount;

void storeI32Le(std::uint8_t* bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Shifting fixes the byte order whatever the machine: 300 is stored as 2C 01 00 00.
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

} // namespace

void Inventory::add(int itemId) {
    if (isEquipmentId(itemId)) {
        // Ids 2 to 17 map to bits 0 to 15, which just fill the two bytes write stores.
        equipment_ |= 1u << (itemId - firstEquipmentId);
    } else if (isMaterialId(itemId)) {
        ++materials_[static_cast<std::size_t>(itemId - firstMaterialId)];
    } else if (itemId == keyItemId) {
        keys_ |= 1u;
    }
}

int Inventory::count(int itemId) const {
    if (isEquipmentId(itemId)) {
        return static_cast<int>(equipment_ >> (itemId - firstEquipmentId) & 1u);
    }
    if (isMaterialId(itemId)) {
        return materials_[static_cast<std::size_t>(itemId - firstMaterialId)];
    }
    if (itemId == keyItemId) {
        return static_cast<int>(keys_ & 1u);
    }
    return 0;
}

void Inventory::write(Block out) const {
    out[0] = static_cast<std::uint8_t>(equipment_);
    out[1] = static_cast<std::uint8_t>(equipment_ >> 8);
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        storeI32Le(&out[countsOffset + 4 * i], materials_[i]);
    }
    out[keyOffset] = static_cast<std::uint8_t>(keys_ & 1u);
}

void Inventory::read(ConstBlock in) {
    equipment_ = vx::loadU16Le(&in[0]);
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // Stored bytes FF FF FF FF read as -1 and become 0.
        materials_[i] = std::max(0, static_cast<std::int32_t>(vx::loadU32Le(&in[countsOffset + 4 * i])));
    }
    keys_ = in[keyOffset] & 1u;
}

} // namespace tesk
