#pragma once
// What the menu screens' tests share: the menu sounds as the recording output logs them, and keys
// pressed in one frame.
#include "game/ui/MenuKeys.h"
#include "tests/support/game/GameWorld.h"

#include <string>
#include <vector>

namespace tesk::test {

inline const std::string cursorSound = "data/se/menu_cursor.wav";
inline const std::string enterSound = "data/se/menu_enter.wav";
inline const std::string cancelSound = "data/se/menu_cancel.wav";

// The sounds played since the last take.
inline std::vector<std::string> takeSounds() {
    return GameWorld::instance().sound.takeFiles();
}

inline MenuKeys press(std::initializer_list<UIKey> keys) {
    return MenuKeys::press(keys);
}

} // namespace tesk::test
