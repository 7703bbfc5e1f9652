#pragma once
// Keyboard and pad in the shapes the input managers read: DirectInput's keyboard (256 bytes by scan
// code) and joystick state, the Win32 key state by virtual key, and the multimedia joystick's
// position record. Backends give only raw facts (focus, keys down, one pad sample); the rules of
// those interfaces live here, so both backends follow them alike.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::input {

// Key bytes by scan code or by virtual key; keyDown marks a key that is down.
using KeyBytes = std::array<std::uint8_t, 256>;
inline constexpr std::uint8_t keyDown = 0x80;

inline constexpr int padButtonCount = 32;

// Hat directions as bits; a diagonal sets two.
enum HatBits : std::uint8_t { hatCentered = 0, hatUp = 1, hatRight = 2, hatDown = 4, hatLeft = 8 };

// One reading of the pad in its own units.
struct PadSample {
    std::int16_t x = 0; // axis 0, left negative
    std::int16_t y = 0; // axis 1, up negative
    std::uint8_t hat = hatCentered;
    std::uint32_t buttons = 0; // bit i: button i down
};

// DirectInput's joystick state (DIJOYSTATE).
struct JoyState {
    std::int32_t x, y, z, rx, ry, rz;
    std::int32_t slider[2];
    std::uint32_t pov[4];                 // hundredths of a degree clockwise from up, or povCentered
    std::uint8_t buttons[padButtonCount]; // keyDown when down
};
static_assert(sizeof(JoyState) == 80);
inline constexpr std::uint32_t povCentered = 0xFFFFFFFF;

enum class PadAxis { x, y };

// The multimedia joystick's position record (JOYINFOEX).
struct JoyInfoEx {
    std::uint32_t size = sizeof(JoyInfoEx);
    std::uint32_t flags = 0;
    std::uint32_t xPos = 0, yPos = 0, zPos = 0, rPos = 0, uPos = 0, vPos = 0; // 0..65535
    std::uint32_t buttons = 0;                                                // bit i: button i
    std::uint32_t buttonNumber = 0;                                           // buttons down
    std::uint32_t pov = 0; // hundredths of a degree, or joyPovCentered
    std::uint32_t reserved1 = 0, reserved2 = 0;
};
static_assert(sizeof(JoyInfoEx) == 52);
inline constexpr std::uint32_t joyReturnAll = 0xFF;
inline constexpr std::uint32_t joyPovCentered = 0xFFFF;

// The two ways of reading: DirectInput's device states, and the Win32 key state and the multimedia
// joystick. A backend that latches presses latches them for each path on its own, so that a read on
// one path takes no press from the other.
enum class ReadPath { device, system };
inline constexpr std::size_t readPathCount = 2;

class Input {
public:
    virtual ~Input() = default;

    // The window counts as the foreground window: it has the focus, or options().forceForeground.
    bool inForeground() const;

    // DirectInput keyboard at the non-exclusive foreground level. Acquiring fails in the background,
    // and losing the foreground loses the acquisition. A failed read clears every byte.
    bool acquireKeyboard();
    bool getKeyboardDeviceState(KeyBytes& dik);
    // Win32 key state by virtual key (numpad as with NumLock on, keypad Enter as Return); never fails.
    bool getKeyboardState(KeyBytes& vk);

    // DirectInput pad: the first pad attached when first asked for (by this or joyGetPosEx); no
    // hot-plug. Axis ranges start at 0..65535; min must be below max.
    bool createPad();
    bool setPadAxisRange(PadAxis axis, std::int32_t min, std::int32_t max);
    bool acquirePad();
    // Poll and read. Fails in the background, unacquired or unplugged, and then gives the rest state
    // (axes centred, hat centred, no button), so nothing stays held.
    bool getPadDeviceState(JoyState& state);

    // joyGetPosEx(JOYSTICKID1): the same pad, positions as axis + 32768. Works in the background.
    // Fails without a pad (or with a wrong size) and then gives the rest state.
    bool joyGetPosEx(JoyInfoEx& info);

protected:
    // Whether the window has the keyboard focus.
    virtual bool hasFocus() const = 0;
    // Sets keyDown in dik for every key down now, or pressed since the path's last read; leaves the
    // other bytes.
    virtual void keysDown(KeyBytes& dik, ReadPath path) = 0;
    // Opens the first attached pad; called once. False when there is none.
    virtual bool openPad() = 0;
    // Polls the open pad; a button pressed since the path's last read counts as down. False when
    // none was opened or it is gone.
    virtual bool readPad(PadSample& sample, ReadPath path) = 0;

private:
    struct Range {
        std::int32_t min = 0;
        std::int32_t max = 65535;
    };

    bool padOpened();
    JoyState joyState(const PadSample& sample) const;

    bool keyboardAcquired_ = false;
    bool padTried_ = false;
    bool padOpen_ = false;
    bool padCreated_ = false;
    bool padAcquired_ = false;
    Range xRange_;
    Range yRange_;
};

// The process's input; the SDL backend unless another was installed first.
Input& input();
// Replaces the process's input (tests install a ScriptedInput); null goes back to the default on next use.
void installInput(std::unique_ptr<Input> backend);

} // namespace platform::input
