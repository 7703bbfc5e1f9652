#pragma once
// The menu keys every panel asks about: held, pressed in this frame, anything pressed. Directions,
// Decide and Cancel come from an action-key mask refreshed once per pass as an input listener,
// after the keyboard and pad managers; the fixed keys are read from those managers directly.
#include "engine/core/Singleton.h"
#include "engine/game/FrameListener.h"
#include "game/scene/GameKeyState.h"

#include <cstdint>

namespace tesk {

enum class UIKey : int {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Decide = 4,
    Cancel = 5,
    Menu = 6,
    WorldMap = 7,
    Restart = 8,
    ToTitle = 9,
    Escape = 10,
};

class UIKeyManager : public vx::game::FrameListener, public vx::Singleton<UIKeyManager> {
public:
    // The mask of the previous pass is kept, then the mask is read again.
    void onFrame() override;

    // False for a value outside UIKey.
    bool isHeld(UIKey key) const;
    bool isPressed(UIKey key) const;
    // Any keyboard key or pad button pressed in this pass; the stick and the hat do not count.
    bool isAnyPressed() const;

private:
    friend vx::Singleton<UIKeyManager>;
    UIKeyManager();
    ~UIKeyManager();

    // isPressed when pressed is set, else isHeld.
    bool answer(UIKey key, bool pressed) const;
    bool isSet(GameKey key) const { return keys_.isSet(key); }
    bool isNewlySet(GameKey key) const;

    GameKeyState keys_;
    std::uint16_t previousMask_ = 0;
};

} // namespace tesk
