/*
 * Moves the user's settings between an ini file and plain members. Tables tie each section and key
 * to a member through a member pointer, with its default and range, so load() and save() just walk
 * the tables and a new number or switch needs only a member and a row. Keyboard keys take another
 * path: the file holds names, memory holds scan codes, and two maps filled at the start of load()
 * translate between them. The constructor loads and the destructor saves.
 */
#include "game/front/GameConfig.h"

#include "platform/sys/SystemError.h"
#include "platform/sys/Utf.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

namespace tesk {
namespace {

// A number or a switch of the file with its default and, for numbers, its range.
struct Setting {
    std::u16string_view section;
    std::u16string_view key;
    // A row sets either number or flag. read() and write() test number first and treat a row
    // without it as a switch, so flag must be set there.
    int GameConfig::*number = nullptr;
    bool GameConfig::*flag = nullptr;
    int defaultValue = 0;
    int min = INT_MIN;
    int max = INT_MAX;
};

constexpr Setting number(std::u16string_view section, std::u16string_view key, int GameConfig::*field,
                         int defaultValue, int min = INT_MIN, int max = INT_MAX) {
    return {section, key, field, nullptr, defaultValue, min, max};
}

// The remaining members keep their initialisers, so defaultValue is 0 and a switch missing from
// the file reads as false.
constexpr Setting flag(std::u16string_view section, std::u16string_view key, bool GameConfig::*field) {
    return {section, key, nullptr, field};
}

constexpr Setting volumeSettings[] = {
    number(u"Volume", u"BGM", &GameConfig::bgmVolume, 70, 0, 100),
    number(u"Volume", u"SE", &GameConfig::seVolume, 70, 0, 100),
    number(u"Volume", u"VoiceMaster", &GameConfig::voiceMasterVolume, 100, 0, 100),
    number(u"Volume", u"VoiceSera", &GameConfig::voiceSeraVolume, 80),
    number(u"Volume", u"VoiceSaki", &GameConfig::voiceSakiVolume, 80),
    number(u"Volume", u"VoiceOther", &GameConfig::voiceOtherVolume, 80),
};

// [JoyPad], [Window] and [System], read and written after [Volume] in this order.
constexpr Setting otherSettings[] = {
    number(u"JoyPad", u"Jump", &GameConfig::padJump, 0, 0, 31),
    number(u"JoyPad", u"Arts", &GameConfig::padArts, 1, 0, 31),
    number(u"JoyPad", u"Attack", &GameConfig::padAttack, 2, 0, 31),
    number(u"JoyPad", u"ExArts", &GameConfig::padExArts, 3, 0, 31),
    number(u"JoyPad", u"Swap", &GameConfig::padSwap, 4, 0, 31),
    number(u"JoyPad", u"Target", &GameConfig::padTarget, 5, 0, 31),
    number(u"JoyPad", u"Menu", &GameConfig::padMenu, 7, 0, 31),
    number(u"JoyPad", u"Threshold", &GameConfig::padThreshold, 600, 1, 999),
    number(u"Window", u"width", &GameConfig::windowWidth, 800, 80, 32000),
    number(u"Window", u"height", &GameConfig::windowHeight, 600, 60, 24000),
    flag(u"Window", u"FullScreen", &GameConfig::fullScreen),
    flag(u"Window", u"AskWindowMode", &GameConfig::askWindowMode),
    flag(u"System", u"NonUseDirectInput", &GameConfig::nonUseDirectInput),
    flag(u"System", u"NonWaitVSync", &GameConfig::nonWaitVSync),
    flag(u"System", u"NonUsePerformanceCounter", &GameConfig::nonUsePerformanceCounter),
    flag(u"System", u"QuitOnEscape", &GameConfig::quitOnEscape),
    flag(u"System", u"RestartWithOK", &GameConfig::restartWithOK),
    flag(u"System", u"30FPSMode", &GameConfig::fps30Mode),
};

// Read only: a value the user put there stays in the file.
constexpr Setting watchModeSetting = flag(u"Extra", u"WatchMode", &GameConfig::watchMode);

// The default is a scan code, not a name, and is used without a lookup; it needs an entry in
// keyTable, or save() finds no name to write for it.
struct KeySetting {
    std::u16string_view key;
    std::uint8_t GameConfig::*field;
    std::uint8_t defaultCode;
};

constexpr std::u16string_view keyboardSection = u"Keyboard";

// In keyTable the defaults are the keys X, C, Z, D, A, S and Q, in the order of these rows.
constexpr KeySetting keySettings[] = {
    {u"Jump", &GameConfig::keyJump, 45},     {u"Arts", &GameConfig::keyArts, 46},
    {u"Attack", &GameConfig::keyAttack, 44}, {u"ExArts", &GameConfig::keyExArts, 32},
    {u"Swap", &GameConfig::keySwap, 30},     {u"Target", &GameConfig::keyTarget, 31},
    {u"Menu", &GameConfig::keyMenu, 16},
};

// The keys of a Japanese layout that the keyboard settings may name, by scan code.
constexpr std::pair<std::u16string_view, std::uint8_t> keyTable[] = {
    {u"A", 30},
    {u"B", 48},
    {u"C", 46},
    {u"D", 32},
    {u"E", 18},
    {u"F", 33},
    {u"G", 34},
    {u"H", 35},
    {u"I", 23},
    {u"J", 36},
    {u"K", 37},
    {u"L", 38},
    {u"M", 50},
    {u"N", 49},
    {u"O", 24},
    {u"P", 25},
    {u"Q", 16},
    {u"R", 19},
    {u"S", 31},
    {u"T", 20},
    {u"U", 22},
    {u"V", 47},
    {u"W", 17},
    {u"X", 45},
    {u"Y", 21},
    {u"Z", 44},
    {u"0", 11},
    {u"1", 2},
    {u"2", 3},
    {u"3", 4},
    {u"4", 5},
    {u"5", 6},
    {u"6", 7},
    {u"7", 8},
    {u"8", 9},
    {u"9", 10},
    {u"Control", 29},
    {u"Shift", 42},
    {u"Space", 57},
    {u"Caps", 58},
    {u"Tab", 15},
    {u"Semicolon", 39},
    {u"Colon", 146},
    {u"Comma", 51},
    {u"Period", 52},
    {u"Slash", 53},
    {u"Yen", 125},
    {u"BackSlash", 43},
    {u"Atmark", 145},
    {u"Minus", 12},
    {u"PrevTrack", 144},
    {u"LeftBracket", 26},
    {u"RightBracket", 27},
};

// A static inside a function is built on first use, so the path is ready however early it is asked
// for. The reference lets setInstancePath() replace it.
std::u16string& instancePath() {
    static std::u16string path = u"config.ini";
    return path;
}

void read(GameConfig& config, const platform::IniFile& file, const Setting& setting) {
    const int value = file.getInt(setting.section, setting.key, setting.defaultValue);
    if (setting.number != nullptr) {
        // An SE of 250 becomes 100, while VoiceSera keeps 250 because its row has the full int
        // range. The default is clamped too, so it has to lie within its own range.
        config.*setting.number = std::clamp(value, setting.min, setting.max);
    } else {
        // Any value but 0 switches the setting on; a 5 in the file is written back as 1.
        config.*setting.flag = value != 0;
    }
}

// Copying char by char into UTF-16 works because the text holds only ASCII digits and perhaps a
// minus sign.
std::u16string decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

void write(const GameConfig& config, platform::IniFile& file, const Setting& setting) {
    const int value = setting.number != nullptr ? config.*setting.number : int{config.*setting.flag};
    file.setString(setting.section, setting.key, decimal(value));
}

int limitVolume(int volume) {
    return std::clamp(volume, 0, 100);
}

// The range matches the pad rows of otherSettings. If the two drifted apart, a button accepted by
// a setter could be changed by the next load.
int limitButton(int button) {
    return std::clamp(button, 0, 31);
}

void reportSaveFailure(const std::u16string& path, const std::u16string& reason) {
    std::fprintf(stderr, "%s: 設定を保存できませんでした (%s)\n", platform::toUtf8(path).c_str(),
                 platform::toUtf8(reason).c_str());
}

} // namespace

GameConfig& GameConfig::instance() {
    // Built once, on the first call, with the path held at that moment; later calls ignore a
    // changed path. Destruction at normal exit triggers the save.
    static GameConfig config(instancePath());
    return config;
}

void GameConfig::setInstancePath(std::u16string path) {
    instancePath() = std::move(path);
}

GameConfig::GameConfig(std::u16string path) : path_(std::move(path)) {
    load();
}

// The result is dropped because save() has already reported a failure. A process that ends by
// abort() never gets here, and its changes are lost.
GameConfig::~GameConfig() {
    save();
}

void GameConfig::load() {
    // This has to come before the keyboard settings are read: with keyCodes empty, no name would
    // be found and each key would fall back to its default.
    for (auto [name, code] : keyTable) {
        addKeyName(code, name);
    }
    platform::IniFile file(path_);
    // An unreadable file reads as an empty one: every setting takes its default.
    file.load();
    for (const Setting& setting : volumeSettings) {
        read(*this, file, setting);
    }
    for (const Setting& setting : otherSettings) {
        read(*this, file, setting);
    }
    read(*this, file, watchModeSetting);
    for (const KeySetting& setting : keySettings) {
        readKeyboardKey(file, this->*setting.field, setting.key, setting.defaultCode);
    }
}

bool GameConfig::save() const {
    // Saving starts from a fresh read of the file rather than the state seen by load(), then puts
    // the current values over it.
    platform::IniFile file(path_);
    // Writing over a file that could not be read would lose the lines the game does not own.
    if (!file.load()) {
        reportSaveFailure(path_, platform::lastErrorText());
        return false;
    }
    for (const Setting& setting : volumeSettings) {
        write(*this, file, setting);
    }
    for (const KeySetting& setting : keySettings) {
        // Every configured key holds a code of the key table; one without a name is left as it was.
        auto name = keyNames.find(this->*setting.field);
        if (name != keyNames.end()) {
            file.setString(keyboardSection, setting.key, name->second);
        }
    }
    for (const Setting& setting : otherSettings) {
        write(*this, file, setting);
    }
    if (!file.save()) {
        reportSaveFailure(path_, platform::lastErrorText());
        return false;
    }
    return true;
}

// Both maps keep only a view of the name. If two names share a code, both can be read, but the one
// added last is the one written back.
void GameConfig::addKeyName(std::uint8_t code, std::u16string_view name) {
    keyNames[code] = name;
    keyCodes[name] = code;
}

// The method is const yet changes a setting, because load() passes one of the object's own members
// as field.
void GameConfig::readKeyboardKey(const platform::IniFile& file, std::uint8_t& field, std::u16string_view key,
                                 std::uint8_t defaultCode) const {
    const std::u16string name = file.getString(keyboardSection, key, u"");
    // The match is exact, including case: Space gives 57, but space is unknown and gives
    // defaultCode.
    auto code = keyCodes.find(std::u16string_view(name));
    field = code != keyCodes.end() ? code->second : defaultCode;
}

// The setters change memory only, and the file follows at the next save(). A volume of 120 is kept
// as 100, and -5 as 0.
void GameConfig::setBgmVolume(int volume) {
    bgmVolume = limitVolume(volume);
}

void GameConfig::setSeVolume(int volume) {
    seVolume = limitVolume(volume);
}

void GameConfig::setVoiceVolume(int volume) {
    voiceMasterVolume = limitVolume(volume);
}

// No pad setter looks at the other buttons, so two actions may end up on the same one. Button 40
// is kept as 31.
void GameConfig::setPadJump(int button) {
    padJump = limitButton(button);
}

void GameConfig::setPadArts(int button) {
    padArts = limitButton(button);
}

void GameConfig::setPadAttack(int button) {
    padAttack = limitButton(button);
}

void GameConfig::setPadExArts(int button) {
    padExArts = limitButton(button);
}

void GameConfig::setPadSwap(int button) {
    padSwap = limitButton(button);
}

void GameConfig::setPadTarget(int button) {
    padTarget = limitButton(button);
}

void GameConfig::setPadMenu(int button) {
    padMenu = limitButton(button);
}

} // namespace tesk
