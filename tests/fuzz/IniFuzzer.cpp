// The profile-file module over any "config.ini": the game's keys read, three written, the file
// saved and read again.
#include "platform/sys/Ini.h"
#include "tests/fuzz/support/Check.h"
#include "tests/support/TempDir.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vx::fuzz::check;

// Holds views only, so the text must outlive the entry; the tables below use literals, which last
// as long as the program.
struct Key {
    std::u16string_view section;
    std::u16string_view key;
};

// The keys the game's configuration reads.
constexpr std::array<Key, 32> gameKeys{{
    {u"Volume", u"BGM"},           {u"Volume", u"SE"},
    {u"Volume", u"VoiceMaster"},   {u"Volume", u"VoiceSera"},
    {u"Volume", u"VoiceSaki"},     {u"Volume", u"VoiceOther"},
    {u"JoyPad", u"Jump"},          {u"JoyPad", u"Arts"},
    {u"JoyPad", u"Attack"},        {u"JoyPad", u"ExArts"},
    {u"JoyPad", u"Swap"},          {u"JoyPad", u"Target"},
    {u"JoyPad", u"Menu"},          {u"JoyPad", u"Threshold"},
    {u"Keyboard", u"Jump"},        {u"Keyboard", u"Arts"},
    {u"Keyboard", u"Attack"},      {u"Keyboard", u"ExArts"},
    {u"Keyboard", u"Swap"},        {u"Keyboard", u"Target"},
    {u"Keyboard", u"Menu"},        {u"Window", u"width"},
    {u"Window", u"height"},        {u"Window", u"FullScreen"},
    {u"Window", u"AskWindowMode"}, {u"System", u"NonUseDirectInput"},
    {u"System", u"NonWaitVSync"},  {u"System", u"NonUsePerformanceCounter"},
    {u"System", u"QuitOnEscape"},  {u"System", u"RestartWithOK"},
    {u"System", u"30FPSMode"},     {u"Extra", u"WatchMode"},
}};

// One key the file may hold, one it may lack in a section it may hold, one in a new section.
struct Write {
    Key at;
    std::u16string_view value;
};
// Only the first entry is also one of gameKeys. The blanks inside the last value show that a value
// is not cut at its first blank.
constexpr std::array<Write, 3> writes{{
    {{u"Volume", u"BGM"}, u"42"},
    {{u"Window", u"FuzzNew"}, u"1"},
    {{u"FuzzSection", u"Key"}, u"value with blanks"},
}};

// Section and key must both match. Volume/BGM is the one game key for which this is true;
// Window/width is not, because only Window/FuzzNew is written in that section.
bool written(const Key& key) {
    for (const Write& write : writes) {
        if (write.at.section == key.section && write.at.key == key.key) {
            return true;
        }
    }
    return false;
}

// Returns the values in the order of gameKeys, so the results of two calls can be compared index
// by index. The default U+FFFF stands for a missing key, which keeps it apart from a key with an
// empty value.
std::vector<std::u16string> readGameKeys(const platform::IniFile& file, std::size_t bufferSize) {
    std::vector<std::u16string> values;
    for (const Key& key : gameKeys) {
        values.push_back(file.getString(key.section, key.key, u"\uFFFF", bufferSize));
        // The number itself is not compared; the call is there to run the integer parser on
        // whatever text the key holds.
        file.getInt(key.section, key.key, -1);
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vx::test::TempDir dir;
    const vx::WString wide = dir.writeFile(u"config.ini", vx::test::Bytes(data, data + size));
    const std::u16string path(wide.begin(), wide.end());
    // A short buffer now and then, to reach the cut of long values.
    const std::size_t bufferSize = size > 0 && data[0] % 4 == 0 ? 1 + data[size - 1] % 8 : 256;

    platform::IniFile file(path);
    check(file.load(), "a readable file loads");
    // Has to come before the writes, as it is the reference for the comparison at the end. With a
    // first byte of 4 and a last byte of 10 the buffer size is 1 + 10 % 8 = 3, otherwise mostly
    // 256.
    const std::vector<std::u16string> before = readGameKeys(file, bufferSize);
    for (const Write& write : writes) {
        file.setString(write.at.section, write.at.key, write.value);
    }
    check(file.save(), "the file is written back");

    // A second object makes the values come from the saved file and not from what the first one
    // holds in memory.
    platform::IniFile again(path);
    check(again.load(), "the written file loads");
    for (const Write& write : writes) {
        // Uses 256 and not bufferSize: a short buffer has room for 8 units at most and would cut
        // the 17 of "value with blanks".
        check(again.getString(write.at.section, write.at.key, u"", 256) == write.value,
              "a written key reads back as written");
    }
    // The same bufferSize as before, so that long values are cut at the same place in both lists.
    const std::vector<std::u16string> after = readGameKeys(again, bufferSize);
    for (std::size_t i = 0; i < gameKeys.size(); ++i) {
        // Volume/BGM is left out because it now reads 42, whatever the input held.
        check(written(gameKeys[i]) || before[i] == after[i], "a rewrite keeps the keys it does not write");
    }
    return 0;
}
