#include "platform/sys/Ini.h"

#include "platform/sys/Utf.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Ini : public ::testing::Test {
protected:
    fs::path file() const { return directory_ / "config.ini"; }
    std::u16string path() const { return platform::toUtf16(file().string()); }

    void writeFile(std::string_view text) const {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // nullopt for a missing file.
    void prepare(std::optional<std::string_view> text) const {
        fs::remove(file());
        if (text) {
            writeFile(*text);
        }
    }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    vx::test::TempDir temp_;
    fs::path directory_{temp_.path()};
};

struct ReadCase {
    std::optional<std::string_view> file;
    std::u16string_view section;
    std::u16string_view key;
    std::u16string_view text; // getString with default "def"
    int number;               // getInt with default -1
};

TEST_F(Ini, ReadsLikeTheProfileFunctions) {
    const std::string longValue(300, 'v');
    const std::string longFile = "[S]\nK=" + longValue + "\n";
    const std::u16string cutValue(255, u'v');
    const ReadCase cases[] = {
        {"[Volume]\r\nBGM=80\r\n", u"Volume", u"BGM", u"80", 80},
        {"[volume]\nbgm=80\n", u"Volume", u"BGM", u"80", 80},                  // case-insensitive
        {"  [ Volume ]  \n \t BGM  =  80 \t\n", u"Volume", u"BGM", u"80", 80}, // blanks trimmed
        {"\xEF\xBB\xBF[Volume]\r\nBGM=80", u"Volume", u"BGM", u"80", 80},      // BOM, no final line end
        {"[Keyboard]\nJump=\"X\"\n", u"Keyboard", u"Jump", u"X", 0},           // one pair of quotes
        {"[Keyboard]\nJump='X'\n", u"Keyboard", u"Jump", u"X", 0},
        {"[Keyboard]\nJump=\"\"X\"\"\n", u"Keyboard", u"Jump", u"\"X\"", 0},
        {"[Keyboard]\nJump=\"X\n", u"Keyboard", u"Jump", u"\"X", 0}, // unmatched quote stays
        {"[Keyboard]\nJump=\"42\"\n", u"Keyboard", u"Jump", u"42", 42},
        {"[S]\nK=a=b\n", u"S", u"K", u"a=b", 0},
        {"[S]\nK=\xE5\x90\x8D\n", u"S", u"K", u"名", 0},
        {longFile, u"S", u"K", cutValue, 0}, // cut to 255
        {"[S]\nK=\n", u"S", u"K", u"", -1},  // empty: int default
        {"[S]\nK=  \"\"  \n", u"S", u"K", u"", -1},
        {"[S]\nK=abc\n", u"S", u"K", u"abc", 0},
        {"[S]\nK=-3\n", u"S", u"K", u"-3", -3},
        {"[S]\nK=+7\n", u"S", u"K", u"+7", 7},
        {"[S]\nK=12abc\n", u"S", u"K", u"12abc", 12},
        {"[S]\nK=-\n", u"S", u"K", u"-", 0},
        {"[S]\nK=0x10\n", u"S", u"K", u"0x10", 0},
        {"[S]\nK=99999999999\n", u"S", u"K", u"99999999999", INT_MAX},
        {"[S]\nK=-99999999999\n", u"S", u"K", u"-99999999999", INT_MIN},
        {"[S]\nK=1\nK=2\n", u"S", u"K", u"1", 1},         // first key wins
        {"[S]\nA=1\n[S]\nK=2\n", u"S", u"K", u"def", -1}, // first section only
        {"[A]\nK=1\n[S]\nB=2\n", u"S", u"K", u"def", -1}, // other section's key
        {"K=1\n[S]\n", u"S", u"K", u"def", -1},           // key before any section
        {"[S]\n;K=1\nK\n", u"S", u"K", u"def", -1},       // comment, no '='
        {"[S\nK=1\n", u"S", u"K", u"def", -1},            // broken header
        {"[S]\r\nK=1\r\n", u"T", u"K", u"def", -1},
        {"", u"S", u"K", u"def", -1},
        {std::nullopt, u"S", u"K", u"def", -1}, // no file
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.file ? std::string(*c.file) : "(no file)");
        prepare(c.file);
        EXPECT_EQ(platform::getPrivateProfileString(c.section, c.key, u"def", path()), c.text);
        EXPECT_EQ(platform::getPrivateProfileInt(c.section, c.key, -1, path()), c.number);
    }
}

// Files written on other systems or converted twice: CR, CR LF, CR CR LF and LF all end lines, and
// the lines written take the file's own line end (its most common one).
TEST_F(Ini, EveryLineEndReadsAndIsKept) {
    for (const std::string end : {"\r", "\r\n", "\r\r\n", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        const std::string before =
            "[Volume]" + end + "BGM=80" + end + "[Keyboard]" + end + "Jump=Space" + end;
        prepare(before);
        EXPECT_EQ(platform::getPrivateProfileInt(u"Volume", u"BGM", -1, path()), 80);
        EXPECT_EQ(platform::getPrivateProfileString(u"Keyboard", u"Jump", u"def", path()), u"Space");
        platform::IniFile ini(path());
        ASSERT_TRUE(ini.load());
        ini.setString(u"Volume", u"BGM", u"5");
        ini.setString(u"Volume", u"SE", u"6");
        ini.setString(u"System", u"30FPSMode", u"1");
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readFile(), "[Volume]" + end + "BGM=5" + end + "SE=6" + end + "[Keyboard]" + end +
                                  "Jump=Space" + end + "[System]" + end + "30FPSMode=1" + end);
    }
    // Mixed: a changed line keeps its own, new lines take the most common.
    prepare("[S]\r\nA=1\nB=2\n");
    ASSERT_TRUE(platform::writePrivateProfileString(u"S", u"A", u"3", path()));
    ASSERT_TRUE(platform::writePrivateProfileString(u"S", u"C", u"4", path()));
    EXPECT_EQ(readFile(), "[S]\r\nA=3\nB=2\nC=4\n");
}

TEST_F(Ini, CutsTheValueAndTheDefaultToTheBuffer) {
    writeFile("[S]\nK=abcdef\nP=a\xF0\x9F\x98\x80\n");
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"K", u"", path(), 4), u"abc");
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"X", u"defaults", path(), 4), u"def");
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"K", u"", path(), 1), u"");
    // Never half a surrogate pair.
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"P", u"", path(), 3), u"a");
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"P", u"", path(), 4), u"a\U0001F600");
}

struct DamagedCase {
    std::string file;
    std::optional<std::u16string> text; // [Volume] BGM with default "def"; nullopt: not checked
    int number;                         // with default -1
};

// Damaged files: bytes that are no text, NUL bytes, very long lines. Each reads what it can.
TEST_F(Ini, DamagedFilesReadWhatTheyCan) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b); // holds '\n', '\r', '=', ';', '[' and ']' too
    }
    using namespace std::string_literals;
    const DamagedCase cases[] = {
        {everyByte + "\n[Volume]\nBGM=12\n", u"12", 12},
        {everyByte + "\n[Volume]\nBGM=\xFF\xFE\n", u"\uFFFD\uFFFD", 0},
        {"[Volume]\nBGM=12\0junk\n"s, std::nullopt, 12},
        {"[Volume]\n" + std::string(100000, 'x') + "\nBGM=5\n", u"5", 5},
        {"[Volume]\nBGM=" + std::string(200000, '7'), std::u16string(255, u'7'), INT_MAX},
        {std::string(100000, '\n') + "[Volume]\nBGM=5", u"5", 5},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        prepare(c.file);
        if (c.text) {
            EXPECT_EQ(platform::getPrivateProfileString(u"Volume", u"BGM", u"def", path()), *c.text);
        }
        EXPECT_EQ(platform::getPrivateProfileInt(u"Volume", u"BGM", -1, path()), c.number);
    }
}

TEST_F(Ini, ARewriteOfADamagedFileKeepsItsBytes) {
    std::string damaged;
    for (int b = 255; b >= 0; --b) {
        damaged += static_cast<char>(b);
    }
    using namespace std::string_literals;
    damaged += "\n[Volume]\nBGM=12\0junk\n\xC3\x28"s;
    writeFile(damaged);
    platform::IniFile ini(path());
    ASSERT_TRUE(ini.load());
    ini.setString(u"Volume", u"SE", u"5");
    ini.setString(u"Volume", u"BGM", u"7");
    ASSERT_TRUE(ini.save());
    const std::string head = damaged.substr(0, damaged.find("\n[Volume]"));
    // Its most common line end is LF.
    EXPECT_EQ(readFile(), head + "\n[Volume]\nBGM=7\n\xC3\x28\nSE=5\n");
}

// What is not read is neither read nor written: no wait on a pipe, no file of many megabytes
// taken into memory line by line.
TEST_F(Ini, OnlyRegularFilesUpToOneMebibyteAreRead) {
    const std::string body = "[S]\r\nK=1\r\n;";
    std::string largest = body + std::string((1u << 20) - body.size(), 'c');
    writeFile(largest);
    EXPECT_EQ(platform::getPrivateProfileInt(u"S", u"K", -1, path()), 1);

    writeFile(largest + "c");
    platform::IniFile tooLarge(path());
    bool loaded = tooLarge.load();
    int error = errno;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(tooLarge.getInt(u"S", u"K", -1), -1);
    EXPECT_FALSE(platform::writePrivateProfileString(u"S", u"K", u"2", path()));
    EXPECT_EQ(fs::file_size(file()), largest.size() + 1);

    fs::remove(file());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    platform::IniFile pipe(path());
    loaded = pipe.load();
    error = errno;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, EINVAL);
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"K", u"def", path()), u"def");
    EXPECT_FALSE(platform::writePrivateProfileString(u"S", u"K", u"2", path()));
    EXPECT_EQ(fs::status(file()).type(), fs::file_type::fifo);
}

struct Write {
    std::u16string_view section;
    std::u16string_view key;
    std::u16string_view value;
};

struct WriteCase {
    std::optional<std::string_view> before;
    std::vector<Write> writes;
    std::string_view after;
};

TEST_F(Ini, WritesLikeTheProfileFunction) {
    const WriteCase cases[] = {
        {std::nullopt, {{u"Volume", u"BGM", u"70"}}, "[Volume]\r\nBGM=70\r\n"},
        {"", {{u"Volume", u"BGM", u"70"}}, "[Volume]\r\nBGM=70\r\n"},
        // In place; other lines untouched.
        {"[Volume]\r\nBGM=70\r\nSE=70\r\n", {{u"Volume", u"BGM", u"80"}}, "[Volume]\r\nBGM=80\r\nSE=70\r\n"},
        // The file's spelling of the key stays, and so does the line end of the changed line.
        {"[volume]\nbgm = 70 ; x\nSE=70\n", {{u"Volume", u"BGM", u"80"}}, "[volume]\nbgm=80\nSE=70\n"},
        // A new key goes after the section's last line, before the blank line and the next section.
        {"[Volume]\r\nBGM=70\r\n\r\n[Extra]\r\nWatchMode=1\r\n",
         {{u"Volume", u"SE", u"70"}},
         "[Volume]\r\nBGM=70\r\nSE=70\r\n\r\n[Extra]\r\nWatchMode=1\r\n"},
        {"[Volume]", {{u"Volume", u"BGM", u"70"}}, "[Volume]\r\nBGM=70\r\n"},
        {"[Volume]\nBGM=1", {{u"Volume", u"SE", u"2"}}, "[Volume]\nBGM=1\nSE=2\n"},
        // A new section goes at the end; a last line without a line end gets the file's.
        {"[Extra]\nWatchMode=1", {{u"Volume", u"BGM", u"70"}}, "[Extra]\nWatchMode=1\n[Volume]\nBGM=70\n"},
        {"[S]\r\nK=1", {{u"S", u"K", u"2"}}, "[S]\r\nK=2\r\n"},
        // BOM, comments, unknown keys and bytes that are no UTF-8 survive.
        {"\xEF\xBB\xBF; settings\r\n[Volume]\r\nOld=\x82\xA0\r\nBGM=70\r\n",
         {{u"Volume", u"BGM", u"5"}},
         "\xEF\xBB\xBF; settings\r\n[Volume]\r\nOld=\x82\xA0\r\nBGM=5\r\n"},
        {"[S]\r\nK=1\r\nK=2\r\n", {{u"S", u"K", u"3"}}, "[S]\r\nK=3\r\nK=2\r\n"},
        {"[S]\r\nA=1\r\n[S]\r\nB=2\r\n", {{u"s", u"B", u"3"}}, "[S]\r\nA=1\r\nB=3\r\n[S]\r\nB=2\r\n"},
        {std::nullopt, {{u"Keyboard", u"Jump", u"名前"}}, "[Keyboard]\r\nJump=\xE5\x90\x8D\xE5\x89\x8D\r\n"},
        {std::nullopt,
         {{u"A", u"x", u"1"}, {u"B", u"y", u"2"}, {u"A", u"z", u"3"}, {u"a", u"X", u"4"}},
         "[A]\r\nx=4\r\nz=3\r\n[B]\r\ny=2\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(std::string(c.after));
        // One key at a time.
        prepare(c.before);
        for (const Write& w : c.writes) {
            ASSERT_TRUE(platform::writePrivateProfileString(w.section, w.key, w.value, path()));
        }
        EXPECT_EQ(readFile(), c.after);
        // All keys in one go.
        prepare(c.before);
        platform::IniFile ini(path());
        ASSERT_TRUE(ini.load());
        for (const Write& w : c.writes) {
            ini.setString(w.section, w.key, w.value);
        }
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readFile(), c.after);
        EXPECT_EQ(namesIn(directory_), std::vector<std::string>{"config.ini"}) << "a temporary file was left";
    }
}

// The configuration's keys in the order it saves them, with its defaults.
const std::vector<Write> configurationKeys = {
    {u"Volume", u"BGM", u"70"},          {u"Volume", u"SE", u"70"},
    {u"Volume", u"VoiceMaster", u"100"}, {u"Volume", u"VoiceSera", u"80"},
    {u"Volume", u"VoiceSaki", u"80"},    {u"Volume", u"VoiceOther", u"80"},
    {u"Keyboard", u"Jump", u"X"},        {u"Keyboard", u"Arts", u"C"},
    {u"Keyboard", u"Attack", u"Z"},      {u"Keyboard", u"ExArts", u"D"},
    {u"Keyboard", u"Swap", u"A"},        {u"Keyboard", u"Target", u"S"},
    {u"Keyboard", u"Menu", u"Q"},        {u"JoyPad", u"Jump", u"0"},
    {u"JoyPad", u"Arts", u"1"},          {u"JoyPad", u"Attack", u"2"},
    {u"JoyPad", u"ExArts", u"3"},        {u"JoyPad", u"Swap", u"4"},
    {u"JoyPad", u"Target", u"5"},        {u"JoyPad", u"Menu", u"7"},
    {u"JoyPad", u"Threshold", u"600"},   {u"Window", u"width", u"800"},
    {u"Window", u"height", u"600"},      {u"Window", u"FullScreen", u"0"},
    {u"Window", u"AskWindowMode", u"0"}, {u"System", u"NonUseDirectInput", u"0"},
    {u"System", u"NonWaitVSync", u"0"},  {u"System", u"NonUsePerformanceCounter", u"0"},
    {u"System", u"QuitOnEscape", u"0"},  {u"System", u"RestartWithOK", u"0"},
    {u"System", u"30FPSMode", u"0"},
};

const char* const configurationText =
    "[Volume]\r\nBGM=70\r\nSE=70\r\nVoiceMaster=100\r\nVoiceSera=80\r\n"
    "VoiceSaki=80\r\nVoiceOther=80\r\n"
    "[Keyboard]\r\nJump=X\r\nArts=C\r\nAttack=Z\r\nExArts=D\r\nSwap=A\r\n"
    "Target=S\r\nMenu=Q\r\n"
    "[JoyPad]\r\nJump=0\r\nArts=1\r\nAttack=2\r\nExArts=3\r\nSwap=4\r\n"
    "Target=5\r\nMenu=7\r\nThreshold=600\r\n"
    "[Window]\r\nwidth=800\r\nheight=600\r\nFullScreen=0\r\nAskWindowMode=0\r\n"
    "[System]\r\nNonUseDirectInput=0\r\nNonWaitVSync=0\r\n"
    "NonUsePerformanceCounter=0\r\nQuitOnEscape=0\r\nRestartWithOK=0\r\n"
    "30FPSMode=0\r\n";

bool saveConfiguration(const std::u16string& path) {
    platform::IniFile ini(path);
    if (!ini.load()) {
        return false;
    }
    for (const Write& w : configurationKeys) {
        ini.setString(w.section, w.key, w.value);
    }
    return ini.save();
}

TEST_F(Ini, CreatesTheConfigurationFromNothing) {
    ASSERT_TRUE(saveConfiguration(path()));
    EXPECT_EQ(readFile(), configurationText);
    // Saving again changes nothing.
    ASSERT_TRUE(saveConfiguration(path()));
    EXPECT_EQ(readFile(), configurationText);
}

TEST_F(Ini, RewriteKeepsLinesItDoesNotOwn) {
    writeFile("; my settings\n[Extra]\nWatchMode=1\n\n[Volume]\nBGM=10\nMystery=yes\n");
    ASSERT_TRUE(saveConfiguration(path()));
    std::string text = readFile();
    EXPECT_TRUE(text.starts_with("; my settings\n[Extra]\nWatchMode=1\n\n[Volume]\nBGM=70\nMystery=yes\n"
                                 "SE=70\n"))
        << text;
    EXPECT_EQ(platform::getPrivateProfileInt(u"Extra", u"WatchMode", 0, path()), 1);
    EXPECT_EQ(platform::getPrivateProfileString(u"System", u"30FPSMode", u"", path()), u"0");
}

TEST_F(Ini, FailedWriteKeepsTheOldFile) {
    // The target is a directory: it can be neither read nor replaced.
    fs::create_directory(file());
    EXPECT_FALSE(platform::writePrivateProfileString(u"S", u"K", u"1", path()));
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(platform::getPrivateProfileString(u"S", u"K", u"def", path()), u"def");
    platform::IniFile unreadable(path());
    EXPECT_FALSE(unreadable.load());

    // No folder to put it in.
    const std::u16string missing = platform::toUtf16((directory_ / "none" / "config.ini").string());
    EXPECT_FALSE(platform::writePrivateProfileString(u"S", u"K", u"1", missing));
    EXPECT_FALSE(fs::exists(directory_ / "none"));

    // Replacing fails at the rename: the old file and its folder stay as they were.
    fs::remove(file());
    writeFile("[S]\r\nK=0\r\n");
    platform::IniFile ini(path());
    ASSERT_TRUE(ini.load());
    ini.setString(u"S", u"K", u"1");
    fs::remove(file());
    fs::create_directory(file());
    fs::create_directory(file() / "busy");
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(fs::exists(file() / "busy"));
    EXPECT_EQ(namesIn(directory_), std::vector<std::string>{"config.ini"}) << "a temporary file was left";
}

// The links stay links, and the file they end at gets the new values; nothing is left beside it.
TEST_F(Ini, WritesThroughSymbolicLinks) {
    const fs::path store = directory_ / "store";
    struct LinkCase {
        const char* what;
        std::function<void()> make; // config.ini as a link ending at store/real.ini
        std::vector<std::string> storeNames;
    };
    const LinkCase cases[] = {
        {"relative link", [&] { fs::create_symlink("store/real.ini", file()); }, {"real.ini"}},
        {"chain through an absolute link",
         [&] {
             fs::create_symlink(store / "real.ini", store / "middle.ini");
             fs::create_symlink("store/middle.ini", file());
         },
         {"middle.ini", "real.ini"}},
    };
    for (const LinkCase& c : cases) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (existing ? "" : ", to no file yet"));
            fs::remove_all(store);
            fs::remove(file());
            fs::create_directory(store);
            if (existing) {
                std::ofstream(store / "real.ini", std::ios::binary) << "[S]\r\nK=0\r\nOther=1\r\n";
            }
            c.make();
            ASSERT_TRUE(platform::writePrivateProfileString(u"S", u"K", u"1", path()));
            EXPECT_TRUE(fs::is_symlink(file()));
            std::ifstream in(store / "real.ini", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                      existing ? "[S]\r\nK=1\r\nOther=1\r\n" : "[S]\r\nK=1\r\n");
            EXPECT_EQ(namesIn(store), c.storeNames);
            EXPECT_EQ(namesIn(directory_), (std::vector<std::string>{"config.ini", "store"}));
        }
    }
}

// A saver killed mid-write leaves its temporary beside the file; the next save removes it once it
// is a minute old (a younger one may be a live saver's, not yet locked).
TEST_F(Ini, NextSaveRemovesTheTemporaryOfAKilledSaver) {
    const fs::path young = file().string() + ".Young1";
    const fs::path stale = file().string() + ".Stale1";
    for (const fs::path& left : {young, stale}) {
        std::ofstream(left, std::ios::binary) << "[S]\r\nK=";
    }
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    ASSERT_TRUE(platform::writePrivateProfileString(u"S", u"K", u"1", path()));
    EXPECT_EQ(readFile(), "[S]\r\nK=1\r\n");
    EXPECT_EQ(namesIn(directory_), (std::vector<std::string>{"config.ini", "config.ini.Young1"}));
}

// Each save writes a temporary file of its own: a second saver never writes into the file the
// first has renamed into place, nor renames the first one's half-written file.
TEST_F(Ini, SaversShareNoTemporaryFile) {
    const fs::path theirs = file().string() + ".tmp";
    std::ofstream other(theirs, std::ios::binary);
    other << "theirs";
    other.flush();
    ASSERT_TRUE(platform::writePrivateProfileString(u"S", u"K", u"1", path()));
    EXPECT_EQ(readFile(), "[S]\r\nK=1\r\n");
    std::ifstream in(theirs, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
    fs::remove(theirs);

    // Two savers at once, each writing its whole document many times: every save succeeds and the
    // file is always one whole document.
    const std::string values[] = {std::string(5000, 'a'), std::string(3000, 'b')};
    auto saver = [&](const std::string& value, bool& allSaved) {
        allSaved = true;
        for (int i = 0; i < 30; ++i) {
            platform::IniFile ini(path());
            ini.setString(u"S", u"K", platform::toUtf16(value));
            allSaved = ini.save() && allSaved;
        }
    };
    bool firstSaved = false;
    bool secondSaved = false;
    std::thread first(saver, std::cref(values[0]), std::ref(firstSaved));
    std::thread second(saver, std::cref(values[1]), std::ref(secondSaved));
    first.join();
    second.join();
    EXPECT_TRUE(firstSaved);
    EXPECT_TRUE(secondSaved);
    const std::string text = readFile();
    EXPECT_TRUE(text == "[S]\r\nK=" + values[0] + "\r\n" || text == "[S]\r\nK=" + values[1] + "\r\n")
        << text.size() << " bytes";
    EXPECT_EQ(namesIn(directory_), std::vector<std::string>{"config.ini"});
}

// A file its user may not write is kept, also for a privileged user and behind a link.
TEST_F(Ini, ReadOnlyFilesAreKept) {
    const std::string before = "[S]\r\nK=0\r\n";
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "the file itself");
        const fs::path target = directory_ / (linked ? "pinned.ini" : "config.ini");
        fs::remove(file());
        std::ofstream(target, std::ios::binary) << before;
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        if (linked) {
            fs::create_symlink("pinned.ini", file());
        }
        errno = 0;
        EXPECT_FALSE(platform::writePrivateProfileString(u"S", u"K", u"1", path()));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(readFile(), before);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(fs::is_symlink(file()), linked);
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_TRUE(platform::writePrivateProfileString(u"S", u"K", u"1", path())) << "writable again";
        fs::remove(target);
    }
}

TEST_F(Ini, KeepsTheFilesPermissions) {
    writeFile("[S]\r\nK=0\r\n");
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(platform::writePrivateProfileString(u"S", u"K", u"1", path()));
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(), "[S]\r\nK=1\r\n");
}

} // namespace
