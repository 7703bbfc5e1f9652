#pragma once
// Every user setting: volumes, pad buttons and stick threshold, keyboard keys, window size and the
// system switches. Read from "config.ini" in the current directory on first use, changed in memory
// by start-up and the settings screen, written back when it is destroyed at exit. The file is
// rewritten whole in one go; lines the game does not own ([Extra], comments, unknown keys) stay.
#include "engine/core/AllocatorForSTL.h"
#include "platform/sys/Ini.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tesk {

class GameConfig : private boost::noncopyable {
public:
    // Scan code to key name and back, for the keys of the key table, the only ones the keyboard
    // settings may name.
    using KeyNames =
        std::unordered_map<std::uint8_t, std::u16string_view, std::hash<std::uint8_t>, std::equal_to<>,
                           vx::AllocatorForSTL<std::pair<const std::uint8_t, std::u16string_view>>>;
    using KeyCodes =
        std::unordered_map<std::u16string_view, std::uint8_t, std::hash<std::u16string_view>, std::equal_to<>,
                           vx::AllocatorForSTL<std::pair<const std::u16string_view, std::uint8_t>>>;

    // The game's record, read on the first call.
    static GameConfig& instance();
    // The file instance() reads and writes ("config.ini" in the current directory); before its
    // first call only.
    static void setInstancePath(std::u16string path);

    // Reads the file at path (a missing file gives the defaults); the destructor writes it back.
    explicit GameConfig(std::u16string path);
    ~GameConfig();

    // Fills the key maps, then reads every setting, limited to its range.
    void load();
    // Writes every setting but [Extra] WatchMode into the file, which is replaced whole. A failure
    // is reported on stderr; false then.
    bool save() const;

    // name outlives the record (a literal).
    void addKeyName(std::uint8_t code, std::u16string_view name);
    // The code named by [Keyboard] key, or defaultCode for a missing or unknown name.
    void readKeyboardKey(const platform::IniFile& file, std::uint8_t& field, std::u16string_view key,
                         std::uint8_t defaultCode) const;

    // Limited to 0 .. 100.
    void setBgmVolume(int volume);
    void setSeVolume(int volume);
    void setVoiceVolume(int volume);
    // Limited to 0 .. 31.
    void setPadJump(int button);
    void setPadArts(int button);
    void setPadAttack(int button);
    void setPadExArts(int button);
    void setPadSwap(int button);
    void setPadTarget(int button);
    void setPadMenu(int button);

    const std::u16string& path() const { return path_; }

    // Percentages; the voices of the heroines and the others are not limited.
    int bgmVolume;
    int seVolume;
    int voiceMasterVolume;
    int voiceSeraVolume;
    int voiceSakiVolume;
    int voiceOtherVolume;
    // Pad button numbers 0 .. 31.
    int padJump;
    int padArts;
    int padAttack;
    int padExArts;
    int padSwap;
    int padTarget;
    int padMenu;
    // Stick dead zone in thousandths of full deflection, 1 .. 999.
    int padThreshold;
    // Scan codes of keys named in keyNames.
    std::uint8_t keyJump;
    std::uint8_t keyArts;
    std::uint8_t keyAttack;
    std::uint8_t keyExArts;
    std::uint8_t keySwap;
    std::uint8_t keyTarget;
    std::uint8_t keyMenu;
    KeyNames keyNames;
    KeyCodes keyCodes;
    // Client size of the window, 80 .. 32000 by 60 .. 24000.
    int windowWidth;
    int windowHeight;
    bool fullScreen;
    bool askWindowMode;
    bool nonUseDirectInput;
    bool nonWaitVSync;
    bool nonUsePerformanceCounter;
    bool quitOnEscape;
    bool restartWithOK;
    bool fps30Mode;
    // Read, never written.
    bool watchMode;

private:
    std::u16string path_;
};

} // namespace tesk
