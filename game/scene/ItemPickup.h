#pragma once
// The rules of picking up an item placed in the world.
namespace tesk {

class Inventory;

// Strictly closer than 80 pixels.
bool inPickupRange(float dx, float dy);
// The item a pickup gives: equipment already owned becomes an old coin (item 20).
int pickedUpItemId(int itemId, const Inventory& inventory);

} // namespace tesk
