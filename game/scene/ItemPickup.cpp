/*
 * Decides whether an item is near enough to take and which item the player then receives.
 */
#include "game/scene/ItemPickup.h"

#include "game/scene/Inventory.h"

namespace tesk {

bool inPickupRange(float dx, float dy) {
    // Comparing squares avoids a root; an offset of (48, 64) is exactly 80 away and fails.
    return dx * dx + dy * dy < 80.0f * 80.0f;
}

int pickedUpItemId(int itemId, const Inventory& inventory) {
    return isEquipmentId(itemId) && inventory.count(itemId) > 0 ? firstMaterialId : itemId;
}

} // namespace tesk
