// The 84 sound effects, the 7 music tracks and the 153 voice lines.
#include "tools/datagen/Manifest.h"

#include "tools/datagen/Random.h"

#include <string_view>
#include <utility>

namespace datagen {
namespace {

// Maps the start of a file stem to a sound family and its duration.
struct FamilyRule {
    std::string_view prefix;
    SoundFamily family;
    int milliseconds;
};

// First matching prefix wins.
const FamilyRule familyRules[] = {
    {"swing", SoundFamily::Swing, 250},
    {"hit", SoundFamily::Hit, 220},
    {"step", SoundFamily::Step, 80},
    {"cursor", SoundFamily::Beep, 100},
    {"pi", SoundFamily::Beep, 120},
    {"fire", SoundFamily::Fire, 500},
    {"freeze", SoundFamily::Freeze, 600},
    {"power", SoundFamily::Rise, 500},
    {"chari", SoundFamily::Rise, 400},
    {"crash", SoundFamily::Crash, 800},
    {"don", SoundFamily::Boom, 600},
    {"mecha", SoundFamily::Metal, 300},
    {"metal", SoundFamily::Metal, 350},
    {"weapon", SoundFamily::Metal, 300},
    {"shoot", SoundFamily::Shoot, 300},
    {"warp", SoundFamily::Warp, 500},
    {"change", SoundFamily::Warp, 400},
    {"lip", SoundFamily::Lip, 150},
    {"coin", SoundFamily::Coin, 300},
    {"eco", SoundFamily::Echo, 700},
    {"buble", SoundFamily::Bubble, 500},
    {"jump", SoundFamily::Jump, 180},
    {"save", SoundFamily::Chime, 800},
    {"magic_chant", SoundFamily::Chant, 800},
    {"menu_cursor", SoundFamily::MenuCursor, 80},
    {"menu_enter", SoundFamily::MenuEnter, 200},
    {"menu_cancel", SoundFamily::MenuCancel, 200},
    {"menu_ng", SoundFamily::MenuNg, 250},
    {"paper", SoundFamily::Paper, 300},
};

// Compares each prefix with the start of the stem only, so "menu_cursor" does not match "cursor".
// A stem shorter than a prefix is clamped by substr and simply fails to match. At present no
// prefix begins with another one, but a broad rule such as "menu" would have to go below the
// longer "menu_" rules or it would hide them.
WaveParams waveFor(std::string_view stem) {
    for (const FamilyRule& rule : familyRules) {
        if (stem.substr(0, rule.prefix.size()) == rule.prefix) {
            return {rule.family, rule.milliseconds};
        }
    }
    // attack00, tm2_open000 and sha04: noises of their own.
    return {SoundFamily::Noise, 300};
}

// The family is chosen from the bare stem; the folder goes only into the asset name. "jump_2"
// therefore becomes a Jump of 180 ms wherever it is stored.
void addWave(std::vector<Asset>& out, const std::string& dir, std::string_view stem) {
    out.push_back({dir + std::string(stem) + ".wav", waveFor(stem)});
}

// Adds 5 menu sounds, 4 in the old folder and 75 in the match folder, 84 in total. A new stem
// needs a matching family rule, or it silently becomes 300 ms of noise.
void waves(std::vector<Asset>& out) {
    for (std::string_view stem : {"menu_cursor", "menu_enter", "menu_cancel", "menu_ng", "paper"}) {
        addWave(out, "data/se/", stem);
    }
    // The save chime is the recommended name in a second sound-effect folder.
    for (std::string_view stem : {"jump", "jump_2", "change1", "save"}) {
        addWave(out, "data/se/old/", stem);
    }
    static const std::string_view match[] = {
        "attack00",
        "buble01_slow",
        "chari08",
        "chari11",
        "coin04",
        "crash17",
        "crash22_ch1",
        "crash25",
        "cursor02",
        "cursor11",
        "cursor12",
        "cursor22",
        "cursor31",
        "cursor32",
        "cursor34",
        "don09_a",
        "don14",
        "don19",
        "eco03",
        "fire01",
        "freeze00",
        "freeze04",
        "hit09",
        "hit17",
        "hit56_b",
        "hit60",
        "hit63",
        "hit74_a",
        "hit81",
        "hit_p04",
        "hit_s03_a",
        "hit_s03_b",
        "hit_s05",
        "hit_s09",
        "hit_s11_a",
        "lip00",
        "lip01",
        "lip02",
        "mecha07",
        "metal11",
        "metal33_a",
        "pi41",
        "pi77",
        "power02",
        "power16_ch1",
        "power22",
        "power32",
        "sha04",
        "shoot09",
        "shoot15",
        "shoot16",
        "step07",
        "step12",
        "step12_ch1",
        "step13a",
        "step13b_sp2",
        "step13b_sp3",
        "swing02",
        "swing04",
        "swing05",
        "swing12",
        "swing15",
        "swing17",
        "swing19_h",
        "swing24_a",
        "swing24_c",
        "swing29",
        "swing35",
        "swing37_a",
        "swing40_c",
        "tm2_open000",
        "warp01",
        "warp02",
        "weapon00",
        // The boss's chant start: the recommended name.
        "magic_chant",
    };
    for (std::string_view stem : match) {
        addWave(out, "data/se/match/", stem);
    }
}

void music(std::vector<Asset>& out) {
    // The values are loop point and length in milliseconds, tempo, root note as a MIDI number, and
    // whether the key is minor. The length is a target: MusicSynth rounds the part after the loop
    // point to whole bars, so grass.ogg with 14000 gets 7 bars and lasts about 14.39 s.
    struct Track {
        const char* name;
        MusicParams params;
    };
    // Loop points as the game passes them; hakugin.ogg loops seamlessly from 0, so that both the
    // woods stage (loop 0) and a reading without a loop point play it correctly.
    static const Track tracks[] = {
        {"data/title.ogg", {17470, 24000, 120, 57, true}},
        {"data/bgm/kyoten.ogg", {0, 16000, 96, 53, false}},
        {"data/bgm/stage/grass.ogg", {1666, 14000, 132, 55, false}},
        {"data/bgm/stage/cave.ogg", {20870, 28000, 90, 50, true}},
        {"data/bgm/stage/woods.ogg", {14440, 22000, 110, 52, true}},
        {"data/bgm/vs_mill.ogg", {14280, 22000, 150, 48, true}},
        {"data/bgm/talmeno/hakugin.ogg", {0, 16000, 140, 47, true}},
    };
    for (const Track& t : tracks) {
        out.push_back({t.name, t.params});
    }
}

// Pads with zeros on the left, so 7 becomes "007". n must lie in 0..999: with four digits the
// unsigned subtraction wraps round and the string constructor throws.
std::string threeDigits(int n) {
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), '0') + s;
}

void addVoice(std::vector<Asset>& out, const std::string& dir, const std::string& stem, Owner speaker) {
    // Sera gets the highest base pitch and Saki a slightly lower one; any other speaker falls
    // through to 150 Hz.
    const int baseHz = speaker == Owner::Sera ? 330 : speaker == Owner::Saki ? 270 : 150;
    // The length comes from the name, so the lines of one group differ.
    const std::string name = dir + stem + ".ogg";
    // The result is 400 to 1499 ms. The hash covers the whole path, so the two "xxx" lines are
    // hashed separately, and renaming or moving a line changes its length. Taking the remainder
    // before the cast keeps the value within int.
    const int milliseconds = 400 + static_cast<int>(nameHash(name) % 1100);
    out.push_back({name, VoiceParams{speaker, baseHz, milliseconds}});
}

// For numbering with gaps; each number is padded to three digits, so prefix "sera" and 37 give
// "sera037".
void addNumbered(std::vector<Asset>& out, const std::string& dir, const std::string& prefix, Owner speaker,
                 std::initializer_list<int> numbers) {
    for (int n : numbers) {
        addVoice(out, dir, prefix + threeDigits(n), speaker);
    }
}

// Both ends are included; nothing is added when first is greater than last.
void addRange(std::vector<Asset>& out, const std::string& dir, const std::string& prefix, Owner speaker,
              int first, int last) {
    for (int n = first; n <= last; ++n) {
        addVoice(out, dir, prefix + threeDigits(n), speaker);
    }
}

// Adds 72 lines for Sera, 80 for Saki and 1 for Mill, 153 in total. Unbroken runs use addRange,
// and the numbers after them are listed singly because some are absent, such as 35 and 36 for Sera
// or 43 for Saki.
void voices(std::vector<Asset>& out) {
    const std::string sera = "data/voice/sera/";
    addVoice(out, sera, "xxx", Owner::Sera);
    addRange(out, sera, "sera", Owner::Sera, 1, 34);
    addNumbered(out, sera, "sera", Owner::Sera,
                {37, 38, 39, 40, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 54, 55,
                 56, 57, 58, 59, 60, 62, 63, 64, 66, 67, 68, 69, 70, 71, 83});
    // These stems are spelled out because the numbered helpers cannot produce the capital S or the
    // trailing apostrophe. They end up in file names unchanged, so their exact spelling matters.
    for (const char* stem : {"sera084", "sera085", "sera086", "sera087", "Sera106'", "sera108"}) {
        addVoice(out, "data/voice/sera2/", stem, Owner::Sera);
    }
    const std::string saki = "data/voice/saki/";
    addVoice(out, saki, "xxx", Owner::Saki);
    addRange(out, saki, "saki", Owner::Saki, 1, 39);
    addNumbered(out, saki, "saki", Owner::Saki, {40, 41, 42, 44, 45, 46, 50, 51, 52, 53, 56, 59, 61,
                                                 62, 63, 65, 69, 70, 71, 72, 74, 75, 76, 77, 95});
    // The plus signs and apostrophes tell apart takes that share a number, such as the three stems
    // starting with "saki154", so none of them may be trimmed or normalised.
    for (const char* stem :
         {"saki048'+", "saki049'+", "saki050++", "saki058'", "saki059'", "saki096", "saki097", "saki098",
          "saki099", "saki129+", "saki148'", "saki149", "saki154++'", "saki154+++", "saki154++++"}) {
        addVoice(out, "data/voice/saki2/", stem, Owner::Saki);
    }
    // Named by the boss's optional voice set; never played, written so either choice works.
    addVoice(out, "data/voice/mill/", "mill047", Owner::Mill);
}

} // namespace

// Appends to whatever out already holds and clears nothing. The order of the three groups affects
// only the order of the list, since voice lengths depend on names alone.
void appendSounds(std::vector<Asset>& out) {
    waves(out);
    music(out);
    voices(out);
}

} // namespace datagen
