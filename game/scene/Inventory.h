#pragma once
// What the player holds: equipment owned (items 2..17), material counts (items 20..35) and the key
// item 38. Held by value in the scene; its save form is the 67-byte inventory block of the save file.
#include <array>
#include <cstdint>
#include <span>

namespace tesk {

inline constexpr int firstEquipmentId = 2;
inline constexpr int lastEquipmentId = 17;
inline constexpr int firstMaterialId = 20;
inline constexpr int lastMaterialId = 35;
inline constexpr int keyItemId = 38;

constexpr bool isEquipmentId(int id) {
    return id >= firstEquipmentId && id <= lastEquipmentId;
}
constexpr bool isMaterialId(int id) {
    return id >= firstMaterialId && id <= lastMaterialId;
}

class Inventory {
public:
    static constexpr int materialCount = lastMaterialId - firstMaterialId + 1;
    // 2 bytes of equipment bits, 16 little-endian counts, 1 byte of key bits.
    static constexpr std::size_t blockSize = 2 + 4 * materialCount + 1;
    using Block = std::span<std::uint8_t, blockSize>;
    using ConstBlock = std::span<const std::uint8_t, blockSize>;

    // Equipment: owned (twice changes nothing); material: one more; key item: owned. Other ids: nothing.
    void add(int itemId);
    // 1 or 0 for equipment and the key item, the count for a material, 0 for any other id.
    int count(int itemId) const;

    void write(Block out) const;
    // Every field from the block; negative counts become 0, key bits other than bit 0 are dropped.
    void read(ConstBlock in);

    bool operator==(const Inventory&) const = default;

private:
    std::uint32_t equipment_ = 0; // bit (id - 2)
    std::array<std::int32_t, materialCount> materials_{};
    std::uint32_t keys_ = 0; // bit 0: item 38
};

} // namespace tesk
