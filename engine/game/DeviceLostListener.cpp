/*
 * Hands the GraphicManager this object's bare address on construction and withdraws it on
 * destruction, so the manager has to be usable at both moments.
 */
#include "engine/game/DeviceLostListener.h"

#include "engine/game/GraphicManager.h"

namespace vx::game {

DeviceLostListener::DeviceLostListener() {
    GraphicManager::instance().addDeviceLostListener(this);
}

DeviceLostListener::~DeviceLostListener() {
    GraphicManager::instance().removeDeviceLostListener(this);
}

} // namespace vx::game
