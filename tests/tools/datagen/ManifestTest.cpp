// The manifest against the design's name list and the parameters the game's code relies on.
#include "tools/datagen/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace datagen {
namespace {

// Looks up an asset's parameters as the kind the caller expects. A missing name or another kind
// records a failure and yields default parameters, so the caller's loop goes on to its remaining
// names instead of std::get throwing. ASSERT macros can't be used here because the function
// returns a value.
template <class Params>
const Params& paramsOf(const std::string& name) {
    const Asset* asset = findAsset(name);
    EXPECT_NE(asset, nullptr) << name;
    // Static because a reference to it is returned; each Params type has its own.
    static const Params none{};
    if (asset == nullptr || !std::holds_alternative<Params>(asset->params)) {
        ADD_FAILURE() << name << " has another kind";
        return none;
    }
    return std::get<Params>(asset->params);
}

// Both directions are checked: a listed name without an asset and an unlisted asset not marked
// extra each make the vectors differ. Lines are taken as they stand, so a blank line in the list
// counts as an expected name.
TEST(Manifest, HoldsExactlyTheNamesOfTheDesignListEachOnce) {
    const std::filesystem::path list = std::filesystem::path(VX_DESIGN_DIR) / "asset-names.txt";
    if (!std::filesystem::exists(list)) {
        GTEST_SKIP() << "the design list is not beside the checkout";
    }
    std::ifstream in(list);
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) {
        expected.push_back(line);
    }
    std::vector<std::string> names;
    std::set<std::string> unique;
    for (const Asset& asset : manifest()) {
        // insert() reports false for a name already seen, which catches duplicates among the extra
        // assets too, although those never reach the final comparison.
        EXPECT_TRUE(unique.insert(asset.name).second) << "twice: " << asset.name;
        if (!asset.extra) {
            names.push_back(asset.name);
        } else {
            EXPECT_EQ(std::count(expected.begin(), expected.end(), asset.name), 0) << asset.name;
        }
    }
    // Only the manifest's names are sorted; the list itself has to be in plain byte order already.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

TEST(Manifest, KindFollowsTheFileExtension) {
    for (const Asset& asset : manifest()) {
        const std::string ext = std::filesystem::path(asset.name).extension().string();
        // The numbers below are positions in the params variant, so reordering its alternatives or
        // inserting one before the end means changing this table. Only .ogg allows two kinds,
        // music and voice.
        const std::size_t kind = asset.params.index();
        const bool ok = (ext == ".png" && kind == 0) || (ext == ".wav" && kind == 1) ||
                        (ext == ".ogg" && (kind == 2 || kind == 3)) || (ext == ".vxm1" && kind == 4) ||
                        (ext == ".vxh" && kind == 5) || (ext == ".efk" && kind == 6) ||
                        (ext == ".txt" && kind == 7);
        EXPECT_TRUE(ok) << asset.name;
        // With start position 0, rfind can match only at the beginning, which makes this a prefix
        // test.
        EXPECT_EQ(asset.name.rfind("data/", 0), 0u) << asset.name;
    }
}

// One expected picture, in pixels. Cell sizes of 0 mark a picture that isn't divided into cells.
struct SheetCase {
    const char* name;
    int width, height, cellWidth, cellHeight;
};

// Sizes and divisions the game's code addresses.
TEST(Manifest, PicturesHaveTheSizesAndCellsTheGameAddresses) {
    const SheetCase cases[] = {
        {"data/sera.png", 1024, 768, 128, 128},
        {"data/saki2.png", 1024, 1280, 128, 128},
        {"data/character/sera_face.png", 384, 288, 96, 96},
        {"data/character/saki_face_sub.png", 256, 192, 64, 64},
        {"data/character/dot/sera_neutral.png", 1024, 640, 128, 128},
        {"data/character/dot/sera_attack3.png", 512, 256, 256, 128},
        {"data/character/dot/sera_attack11.png", 512, 768, 128, 384},
        {"data/character/dot/saki_attack4.png", 768, 384, 384, 384},
        {"data/saki_scythe.png", 512, 256, 128, 128},
        {"data/number.png", 320, 48, 32, 48},
        {"data/system_win.png", 64, 64, 16, 16},
        {"data/menu/tree/root.png", 128, 32, 32, 32},
        {"data/enemy/slug/slug.png", 2048, 768, 256, 256},
        {"data/enemy/mill/mill1.png", 2048, 384, 256, 128},
        {"data/enemy/mill/mill2.png", 1024, 384, 256, 128},
        {"data/enemy/alraune/alraune_bind.png", 1024, 512, 256, 256},
        {"data/gauge/new/hp_bar.png", 240, 7, 0, 0},
        {"data/gauge/new/ex_bar.png", 144, 6, 0, 0},
        {"data/system_graphic/gacha/gacha_bar.png", 454, 29, 0, 0},
        {"data/menu/arts_cursor.png", 50, 50, 0, 0},
        {"data/character/event/mill07.png", 320, 480, 0, 0},
        {"data/stage/texture/tree'.png", 256, 256, 0, 0},
    };
    // The cell size matters as much as the picture's: data/sera.png at 1024 by 768 with 128-pixel
    // cells is 8 columns by 6 rows, and another division would shift the frames even at the same
    // size.
    for (const SheetCase& c : cases) {
        const ImageParams& params = paramsOf<ImageParams>(c.name);
        EXPECT_EQ(params.width, c.width) << c.name;
        EXPECT_EQ(params.height, c.height) << c.name;
        EXPECT_EQ(params.cellWidth, c.cellWidth) << c.name;
        EXPECT_EQ(params.cellHeight, c.cellHeight) << c.name;
    }
    // Beyond the table, every divided picture must hold whole cells. The width condition leaves
    // out undivided ones, for which the remainder would divide by zero.
    for (const Asset& asset : manifest()) {
        if (const ImageParams* params = std::get_if<ImageParams>(&asset.params);
            params && params->cellWidth > 0) {
            EXPECT_EQ(params->width % params->cellWidth, 0) << asset.name;
            EXPECT_EQ(params->height % params->cellHeight, 0) << asset.name;
        }
    }
}

TEST(Manifest, EveryArtsIconShowsASymbolOfItsOwn) {
    std::set<std::string> symbols;
    int icons = 0;
    for (const Asset& asset : manifest()) {
        const ImageParams* params = std::get_if<ImageParams>(&asset.params);
        // Both conditions count: icons in other folders may repeat a symbol, and other picture
        // styles have no part in the comparison.
        if (params && params->style == ImageStyle::Icon && asset.name.starts_with("data/arts_icon/")) {
            ++icons;
            EXPECT_TRUE(symbols.insert(params->text).second) << asset.name << ": " << params->text;
        }
    }
    // Keeps the loop from passing because its filter matched too little; with the uniqueness check
    // it means 32 different symbols.
    EXPECT_EQ(icons, 32);
}

TEST(Manifest, MusicLoopPointsAreThoseTheGamePassesAndLieInsideTheTracks) {
    const std::pair<const char*, int> loops[] = {
        {"data/title.ogg", 17470},           {"data/bgm/kyoten.ogg", 0},
        {"data/bgm/stage/grass.ogg", 1666},  {"data/bgm/stage/cave.ogg", 20870},
        {"data/bgm/stage/woods.ogg", 14440}, {"data/bgm/vs_mill.ogg", 14280},
        {"data/bgm/talmeno/hakugin.ogg", 0},
    };
    for (const auto& [name, loop] : loops) {
        const MusicParams& params = paramsOf<MusicParams>(name);
        EXPECT_EQ(params.loopMs, loop) << name;
        // At least four seconds must remain to repeat after the loop point: title.ogg, looping at
        // 17470 ms, has to be longer than 21470 ms.
        EXPECT_GT(params.lengthMs, params.loopMs + 4000) << name;
    }
}

// A duration of 0 marks a looping effect. Any new effect with that duration must be added to this
// set, and one given a finite length must leave it.
TEST(Manifest, EffectsLoopExactlyWhereTheGameHoldsThemUnbounded) {
    const std::set<std::string> looping = {
        "mana_1",        "mana_10",         "mana_100",    "item",          "stage_light",
        "cave_back",     "back_fog",        "savepoint",   "spell_fire",    "spell_ice",
        "spell_thunder", "spell_wind",      "spell_earth", "spell_heal",    "spell_dark",
        "target",        "uparrow",         "uparrow_red", "uparrow_cross", "downarrow",
        "downarrow_red", "downarrow_cross", "FireKeep",    "IceKeep",       "ThunderKeep",
        "keep_dark",     "dive1keep",
    };
    for (const Asset& asset : manifest()) {
        const auto* effect = std::get_if<EffectParams>(&asset.params);
        if (effect == nullptr) {
            continue;
        }
        // Folder and extension are dropped, so data/effect/back_fog.efk is looked up as back_fog;
        // letter case has to match.
        const std::string stem = std::filesystem::path(asset.name).stem().string();
        // Comparing the two conditions checks both ways: a listed effect must have duration 0, and
        // an unlisted one must not.
        EXPECT_EQ(effect->duration == 0, looping.count(stem) == 1) << stem;
    }
    EXPECT_EQ(paramsOf<EffectParams>("data/effect/devine.efk").duration, 180);
    EXPECT_GE(paramsOf<EffectParams>("data/effect/sunakemuri3.efk").duration, 30);
}

// The woods' fog and the cave's backdrop fill the view with one particle as dense as seven of the
// faint fog colour, instead of a stack of faint ones that each cost a screen of blending.
TEST(Manifest, FullViewLayersAreOneDenseParticle) {
    for (const char* name : {"data/effect/back_fog.efk", "data/effect/cave_back.efk"}) {
        const EffectParams& params = paramsOf<EffectParams>(name);
        EXPECT_EQ(params.shape, "haze") << name;
        EXPECT_EQ(params.count, 1) << name;
        EXPECT_FALSE(params.additive) << name;
        // The top byte of the colour holds the density and the lower three the tint, so back_fog
        // as a whole must be 0xC4C8DCFF.
        EXPECT_EQ(params.colour >> 24, 196u) << name;
    }
    EXPECT_EQ(paramsOf<EffectParams>("data/effect/back_fog.efk").colour & 0xFFFFFF, 0xC8DCFFu);
    EXPECT_EQ(paramsOf<EffectParams>("data/effect/snow_fall.efk").count, 24) << "snow stays particles";
}

TEST(Manifest, ScriptsMoveTheStoryOn) {
    const std::pair<const char*, const char16_t*> endings[] = {
        {"data/event/ev002.txt", u"[ms,0]"},
        {"data/event/ev004.txt", u"[ms,0]"},
        {"data/event/ev009.txt", u"[ms,100]"},
        {"data/event/ev900.txt", u"[ms,102]"},
    };
    // The command has to be the very last text of the script; even a line feed after it would
    // fail.
    for (const auto& [name, command] : endings) {
        EXPECT_TRUE(paramsOf<ScriptParams>(name).text.ends_with(command)) << name;
    }
    // Play goes on where these scenes start: no stage change, move or next event.
    for (const char* name : {"data/event/ev001.txt", "data/event/ev007.txt", "data/event/ev008.txt"}) {
        // Left open after the comma so that any argument matches, and searched for in the whole
        // text rather than just at its end.
        for (const char16_t* command : {u"[ms,", u"[mc,", u"[ne,"}) {
            EXPECT_EQ(paramsOf<ScriptParams>(name).text.find(command), std::u16string::npos) << name;
        }
    }
    // Being extra keeps this scene out of the comparison with the design list, where its name must
    // not appear.
    EXPECT_TRUE(findAsset("data/event/ev900.txt")->extra);
}

} // namespace
} // namespace datagen
