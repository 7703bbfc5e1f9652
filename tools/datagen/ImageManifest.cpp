// The 247 pictures: front end, heroines, event portraits, heads-up display, menus, enemies and
// stage textures, with the sizes and cell divisions the game's code addresses.
#include "tools/datagen/Manifest.h"

#include <cassert>
#include <set>
#include <string_view>
#include <utility>

namespace datagen {
namespace {

// Colours are 32-bit ARGB with the opacity in the top byte: white and black are opaque at FF,
// clear is fully transparent at 00. A value such as 0xC0203860 further down is translucent, since
// C0 is 192 of 255.
constexpr std::uint32_t panelBlue = 0xFF203050;
constexpr std::uint32_t frameGold = 0xFFE0C060;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t clear = 0x00000000;

// A grid of cells, each showing the owner's figure. Width and height should be whole multiples of
// the cell size, because the painter divides them as integers and leaves a remainder unpainted:
// 1024x768 with 128x128 cells gives 8 columns and 6 rows. With attack set, each cell also gets a
// slash arc. A partner other than None is drawn beneath the owner in every cell that pairCells
// does not assign.
ImageParams sheet(int w, int h, int cw, int ch, Owner owner, bool attack = false,
                  Owner partner = Owner::None) {
    // Designated initialisers must follow the order in which ImageParams declares its members,
    // here and in the builders below. Members left out take their defaults, so each builder names
    // only what its style needs.
    return {.width = w,
            .height = h,
            .cellWidth = cw,
            .cellHeight = ch,
            .style = ImageStyle::Sheet,
            .owner = owner,
            .partner = partner,
            .attack = attack};
}

// One bust over the whole picture. The index selects the expression and is also printed in the
// corner, so portraits of the same owner can be told apart even where the faces look alike.
ImageParams portrait(int w, int h, Owner owner, int index) {
    return {.width = w, .height = h, .style = ImageStyle::Portrait, .owner = owner, .index = index};
}

// Cells are square, so one size serves both directions. Both sizes in use, 384x288 at 96 and
// 256x192 at 64, give four columns and three rows; the painter marks rows 1 and 2 differently, so
// the row count matters.
ImageParams face(int w, int h, int cell, Owner owner) {
    return {.width = w,
            .height = h,
            .cellWidth = cell,
            .cellHeight = cell,
            .style = ImageStyle::Face,
            .owner = owner};
}

// Each region is x, y, width, height and a label, counted from the picture's top left corner. The
// defaults cover the 800x600 screen; question() passes a smaller size, and its regions then count
// from the dialog's own corner.
ImageParams screen(std::string title, std::vector<Region> regions = {}, Owner owner = Owner::None,
                   int w = 800, int h = 600) {
    return {.width = w,
            .height = h,
            .style = ImageStyle::Screen,
            .owner = owner,
            .colour = panelBlue,
            .colour2 = frameGold,
            .text = std::move(title),
            .regions = std::move(regions)};
}

// The fill defaults to clear, so that what lies under the frame stays visible. Several cursors
// pass 0x50FFFFFF instead, a white veil of 80/255 opacity that still lets a caption show through.
ImageParams frame(int w, int h, std::uint32_t colour, std::uint32_t fill = clear, int border = 4) {
    return {.width = w,
            .height = h,
            .style = ImageStyle::Frame,
            .colour = colour,
            .colour2 = fill,
            .border = border};
}

ImageParams plate(int w, int h, std::uint32_t fill, std::string text = {}) {
    return {.width = w,
            .height = h,
            .style = ImageStyle::Plate,
            .colour = fill,
            .colour2 = frameGold,
            .text = std::move(text)};
}

ImageParams text(int w, int h, std::uint32_t colour, std::string label) {
    return {.width = w, .height = h, .style = ImageStyle::Text, .colour = colour, .text = std::move(label)};
}

ImageParams bar(int w, int h, std::uint32_t from, std::uint32_t to) {
    return {.width = w, .height = h, .style = ImageStyle::Bar, .colour = from, .colour2 = to};
}

ImageParams fade(int w, int h, std::uint32_t colour) {
    return {.width = w, .height = h, .style = ImageStyle::Fade, .colour = colour};
}

// The whole picture is one digit: the value goes into index and the cell size stays unset.
// data/number.png and data/number2.png use the same style with a cell size and no index, which
// gives 320/32 = 10 cells.
ImageParams digit(int size, int value, std::uint32_t colour) {
    return {.width = size, .height = size, .style = ImageStyle::Digits, .colour = colour, .index = value};
}

ImageParams icon(int size, std::uint32_t colour, std::string symbol, std::string label = {}) {
    return {.width = size,
            .height = size,
            .style = ImageStyle::Icon,
            .colour = colour,
            .text = std::move(symbol),
            .text2 = std::move(label)};
}

ImageParams solid(std::uint32_t colour) {
    return {.width = 800, .height = 600, .style = ImageStyle::Solid, .colour = colour};
}

ImageParams texture(Pattern pattern, std::uint32_t colour, std::uint32_t colour2) {
    return {.width = 256,
            .height = 256,
            .style = ImageStyle::Texture,
            .colour = colour,
            .colour2 = colour2,
            .pattern = pattern};
}

// A dialog of 420x180 whose yes/no labels sit under the cursor positions (226,306) and (480,306)
// of the screen, the dialog being centred on (400,300).
ImageParams question(std::string title) {
    // The dialog's corner lies at (400 - 210, 300 - 90) = (190,210), and the labels are relative
    // to it: 226 - 190 = 36, 480 - 190 = 290 and 306 - 210 = 96. Another dialog size moves the
    // corner, so these offsets would have to be worked out again.
    return screen(std::move(title), {{36, 96, 96, 40, "YES"}, {290, 96, 96, 40, "NO"}}, Owner::None, 420,
                  180);
}

// Appends to a vector that belongs to the caller and must outlive the list. Assets keep the order
// of the add() calls. Names are not compared with earlier ones, so a path added twice gives two
// assets.
class ImageList {
public:
    explicit ImageList(std::vector<Asset>& out) : out_(out) {}

    // Both arguments come by value and are moved on. A named ImageParams, such as slug in
    // enemies(), is copied at the call and stays usable afterwards.
    void add(std::string name, ImageParams params) { out_.push_back({std::move(name), std::move(params)}); }

private:
    std::vector<Asset>& out_;
};

void frontEnd(ImageList& list) {
    const std::string sg = "data/system_graphic/";
    list.add(sg + "veltrane_logo.png", plate(512, 256, 0xFF101828, "VELTRANE"));
    list.add(sg + "title.png", screen("KIRUNAVEI", {{280, 333, 240, 50, "START"},
                                                    {280, 408, 240, 50, "SETTINGS"},
                                                    {280, 483, 240, 50, "END"}}));
    // The entries of title.png are 240x50 and 75 pixels apart. Centred on one, the cursor reaches
    // 20 pixels past it on the left and right and 3 above and below, so it stays clear of the
    // neighbouring entries.
    list.add(sg + "title_cursor.png", frame(280, 56, frameGold));
    // The slots stay blank: the screen writes each slot's date and play time into its box.
    list.add(sg + "save_panel.png",
             screen("SAVE", {{105, 53, 592, 132, ""}, {105, 235, 592, 132, ""}, {105, 418, 592, 132, ""}}));
    list.add(sg + "gameover_sera.png", screen("GAME OVER", {}, Owner::Sera));
    list.add(sg + "gameover_saki.png", screen("GAME OVER", {}, Owner::Saki));
    list.add(sg + "gameover_restart.png", plate(256, 64, panelBlue, "RESTART"));
    list.add(sg + "event_frame.png", {.width = 800,
                                      .height = 600,
                                      .style = ImageStyle::Box,
                                      .colour = 0xC0101830,
                                      .colour2 = frameGold,
                                      .regions = {{70, 360, 660, 200, ""}}});
    list.add("data/event/black.png", solid(black));
    list.add("data/event/white.png", solid(white));
    for (int page = 1; page <= 5; ++page) {
        const std::string number = std::to_string(page);
        list.add(sg + "manual" + number + ".png",
                 screen("MANUAL " + number, {{60, 120, 680, 400, "PAGE " + number}}));
    }
    // The boxes have the 96x96 size of the three icons below, which puts their centres at
    // (400,300), (600,320) and (450,450). If the icon size changes, the corners here must move to
    // keep those centres.
    list.add(sg + "world.png",
             screen("WORLD",
                    {{352, 252, 96, 96, "BASE"}, {552, 272, 96, 96, "WOODS"}, {402, 402, 96, 96, "CAVE"}}));
    list.add(sg + "world_kyoten.png", icon(96, 0xFF60A060, "B", "BASE"));
    list.add(sg + "world_wood.png", icon(96, 0xFF2E7D32, "W", "WOODS"));
    list.add(sg + "world_cave.png", icon(96, 0xFF5D4037, "C", "CAVE"));
    // Centred on a 96x96 icon, a 120x120 frame extends 12 pixels beyond it on every side, twice
    // the border of 6.
    list.add(sg + "world_blue_frame.png", frame(120, 120, 0xFF4080FF, clear, 6));
    list.add(sg + "world_red_frame.png", frame(120, 120, 0xFFFF4040, clear, 6));
    list.add(sg + "black_grad.png", fade(320, 40, black));
    list.add(sg + "spbreak_cross.png", icon(48, 0xFFC02020, "X"));
    list.add(sg + "gacha/gacha_back.png", plate(512, 56, 0xE0202020));
    list.add(sg + "gacha/gacha_text.png", text(512, 56, white, "MASH THE KEYS"));
    list.add(sg + "gacha/gacha_text2.png", text(512, 56, white, "HELP YOUR PARTNER"));
    list.add(sg + "gacha/gacha_bar.png", bar(454, 29, 0xFFFFE040, 0xFFFF6020));
    list.add("data/system_win.png", {.width = 64,
                                     .height = 64,
                                     .cellWidth = 16,
                                     .cellHeight = 16,
                                     .style = ImageStyle::Tiles,
                                     .colour = 0xE0182040,
                                     .colour2 = frameGold});
    list.add("data/number.png", {.width = 320,
                                 .height = 48,
                                 .cellWidth = 32,
                                 .cellHeight = 48,
                                 .style = ImageStyle::Digits,
                                 .colour = 0xFFFFD040});
    list.add("data/number2.png", {.width = 320,
                                  .height = 48,
                                  .cellWidth = 32,
                                  .cellHeight = 48,
                                  .style = ImageStyle::Digits,
                                  .colour = 0xFF60C0FF});
    list.add("data/text.png", {.width = 320,
                               .height = 48,
                               .style = ImageStyle::Labels,
                               .colour = 0xFFFFD040,
                               .text = "HITS",
                               .text2 = "COMBO"});
    list.add("data/text2.png", {.width = 320,
                                .height = 48,
                                .style = ImageStyle::Labels,
                                .colour = 0xFF60C0FF,
                                .text = "HITS",
                                .text2 = "CHAIN"});
}

// Element colours of the arts icons.
std::uint32_t artColour(const std::string& stem) {
    struct Element {
        const char* prefix;
        std::uint32_t colour;
    };
    static const Element elements[] = {
        {"fire", 0xFFE05020},  {"ice", 0xFF60C8F0},   {"thunder", 0xFFF0D020}, {"wind", 0xFF50C060},
        {"dark", 0xFF6030A0},  {"heal", 0xFF90E0A0},  {"devine", 0xFFF0F0C0},  {"photon", 0xFFF0F0C0},
        {"laser", 0xFFF0F0C0}, {"cross", 0xFFF0F0C0},
    };
    // The first prefix that the stem starts with decides, so numbered variants share their
    // element: fire2 matches fire and gets 0xFFE05020. Searching backwards from position 0 can
    // match only at the start. No prefix in the table begins another, so the order of its rows
    // does not affect the result.
    for (const Element& e : elements) {
        if (stem.rfind(e.prefix, 0) == 0) {
            return e.colour;
        }
    }
    // Stems that match no element, such as dagger or shield, share this grey.
    return 0xFF8890A0;
}

// Two letters of the stem, upper case: its first and the first later one that no earlier art has
// taken with it, so that every art's icon shows its own symbol.
std::string initials(std::string_view stem, std::set<std::string>& taken) {
    // Changes only a to z, whatever the locale; the digit in a stem such as fire2 passes through
    // as it is.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 1; i < stem.size(); ++i) {
        const std::string symbol{upper(stem[0]), upper(stem[i])};
        // insert() tests and reserves in one step, and a failed attempt leaves the set unchanged.
        // With DA taken by dagger, dagger2 skips to DG; later dark finds DA taken and gets DR, and
        // dark2 finds both taken and gets DK.
        if (taken.insert(symbol).second) {
            return symbol;
        }
    }
    // Reached when every pair is taken, or when the stem has fewer than two characters. With
    // asserts compiled out, the first two characters are returned without being reserved.
    assert(false && "no free initials");
    return std::string(stem.substr(0, 2));
}

void heroines(ImageList& list) {
    const Owner heroines[] = {Owner::Sera, Owner::Saki};
    for (Owner who : heroines) {
        const std::string n = who == Owner::Sera ? "sera" : "saki";
        // The two main sheets share 128x128 cells and eight columns; the first has 6 rows and the
        // second 10.
        list.add("data/" + n + ".png", sheet(1024, 768, 128, 128, who));
        list.add("data/" + n + "2.png", sheet(1024, 1280, 128, 128, who));
        list.add("data/" + n + "PR_L.png", portrait(96, 128, who, 0));
        list.add("data/" + n + "PR_M.png", portrait(64, 96, who, 1));
        list.add("data/character/" + n + "_face.png", face(384, 288, 96, who));
        list.add("data/character/" + n + "_face_sub.png", face(256, 192, 64, who));
        list.add("data/character/dot/" + n + "_damage.png", sheet(1024, 384, 128, 128, who));
        list.add("data/character/dot/" + n + "_neutral.png", sheet(1024, 640, 128, 128, who));
    }
    // Sheet size followed by cell size. The position in the table is the file number: the eleventh
    // entry for Sera, 512x768 with 128x384 cells, becomes sera_attack11.png with 4 columns and 2
    // rows. Inserting a row in the middle therefore renames all the sheets after it.
    struct Attack {
        int w, h, cw, ch;
    };
    static const Attack sera[] = {
        {384, 128, 128, 128}, {256, 256, 128, 128}, {512, 256, 256, 128}, {256, 128, 256, 128},
        {512, 256, 256, 128}, {512, 256, 256, 128}, {512, 128, 256, 128}, {128, 128, 128, 128},
        {384, 128, 128, 128}, {128, 128, 128, 128}, {512, 768, 128, 384}, {512, 128, 256, 128},
    };
    static const Attack saki[] = {
        {768, 768, 384, 384}, {768, 768, 384, 384}, {768, 768, 384, 384},
        {768, 384, 384, 384}, {768, 768, 384, 384}, {768, 768, 384, 384},
        {256, 256, 128, 128}, {256, 256, 128, 128}, {256, 128, 128, 128},
    };
    int number = 1;
    for (const Attack& a : sera) {
        list.add("data/character/dot/sera_attack" + std::to_string(number++) + ".png",
                 sheet(a.w, a.h, a.cw, a.ch, Owner::Sera, true));
    }
    // Each heroine's attack files are numbered from 1, so the counter starts again.
    number = 1;
    for (const Attack& a : saki) {
        list.add("data/character/dot/saki_attack" + std::to_string(number++) + ".png",
                 sheet(a.w, a.h, a.cw, a.ch, Owner::Saki, true));
    }
    list.add("data/saki_scythe.png", sheet(512, 256, 128, 128, Owner::Scythe, true));
    list.add("data/gauge/new/help.png", plate(128, 32, 0xE0303030, "HELP"));
    list.add("data/gauge/new/help_gauge.png", bar(128, 8, 0xFF40E0FF, 0xFF2060FF));
    static const char* const arts[] = {
        "dagger",  "dagger2", "devine",   "dive",  "fire",   "heal",     "ice",    "izayoi",
        "rakuyou", "hayate",  "kirisame", "tail",  "scythe", "shield",   "smash",  "sonic",
        "thrust",  "thunder", "wing",     "dark",  "dark2",  "thunder2", "fire2",  "photon",
        "mine",    "laser",   "wind",     "cross", "hien",   "dankuu",   "zekkuu", "bomb",
    };
    // One set serves the whole loop, which makes the symbols depend on the order of arts: an
    // earlier stem gets first choice. Adding a stem at the end leaves the existing icons
    // unchanged, while inserting or moving one can alter the symbols of those after it.
    std::set<std::string> symbols;
    for (const char* stem : arts) {
        const std::string symbol = initials(stem, symbols);
        list.add("data/arts_icon/" + std::string(stem) + ".png", icon(48, artColour(stem), symbol, stem));
    }
    // Frames over the arts slots; the digit is the numpad direction of the slot.
    for (Owner who : heroines) {
        const std::string n = who == Owner::Sera ? "sera" : "saki";
        const std::uint32_t colour = who == Owner::Sera ? 0xFF3070E0 : 0xFFD03838;
        for (const char* direction : {"3", "9", "6", "2", "8", "5"}) {
            ImageParams params = frame(48, 48, colour, clear, 3);
            // frame() takes no label, so the direction is filled in afterwards. It also forms part
            // of the file name, as in sera3f.png.
            params.text = direction;
            list.add("data/arts_icon/" + n + direction + "f.png", params);
        }
    }
}

void eventPortraits(ImageList& list) {
    const std::string dir = "data/character/event/";
    list.add(dir + "empty.png", {.width = 64, .height = 64, .style = ImageStyle::Empty});
    list.add(dir + "sera00.png", portrait(320, 480, Owner::Sera, 0));
    // The digit is appended to sera10, so the names run from sera101.png to sera106.png and the
    // last digit equals the portrait's index.
    for (int i = 1; i <= 6; ++i) {
        list.add(dir + "sera10" + std::to_string(i) + ".png", portrait(320, 480, Owner::Sera, i));
    }
    list.add(dir + "saki00.png", portrait(320, 480, Owner::Saki, 0));
    for (int i = 1; i <= 10; ++i) {
        // The padding keeps the number at two digits after saki1: 9 gives saki109.png and 10 gives
        // saki110.png. The index passed to the portrait is the plain number.
        list.add(dir + "saki1" + (i < 10 ? "0" : "") + std::to_string(i) + ".png",
                 portrait(320, 480, Owner::Saki, i));
    }
    for (int i = 0; i <= 7; ++i) {
        list.add(dir + "mill0" + std::to_string(i) + ".png", portrait(320, 480, Owner::Mill, i));
    }
}

void headsUpDisplay(ImageList& list) {
    const std::string dir = "data/gauge/new/";
    list.add(dir + "back.png", plate(400, 136, 0x90101828));
    list.add(dir + "sera_back.png", plate(400, 136, 0x90183070));
    list.add(dir + "saki_back.png", plate(400, 136, 0x90701818));
    list.add(dir + "grad_line.png", fade(384, 44, 0xC0203860));
    list.add(dir + "grad_sub.png", fade(200, 24, 0xC0203860));
    // Bars that belong together have equal sizes, so that background, dark and bright versions can
    // cover one another exactly: 240x7 for the main bars, 64x3 for the sub bars and 128x3 for the
    // enemy's. Change a size for the whole group at once.
    list.add(dir + "bar_back.png", bar(240, 7, 0xFF202020, 0xFF404040));
    list.add(dir + "hp_bar.png", bar(240, 7, 0xFF30C040, 0xFFA0F060));
    list.add(dir + "hp_bar_dark.png", bar(240, 7, 0xFF186020, 0xFF507830));
    list.add(dir + "sp_bar.png", bar(240, 7, 0xFF3060F0, 0xFF70D0FF));
    list.add(dir + "sp_bar_dark.png", bar(240, 7, 0xFF183078, 0xFF386880));
    list.add(dir + "bar_back_sub.png", bar(64, 3, 0xFF202020, 0xFF404040));
    list.add(dir + "hp_bar_sub.png", bar(64, 3, 0xFF30C040, 0xFFA0F060));
    list.add(dir + "hp_bar_sub_dark.png", bar(64, 3, 0xFF186020, 0xFF507830));
    list.add(dir + "sp_bar_sub.png", bar(64, 3, 0xFF3060F0, 0xFF70D0FF));
    list.add(dir + "sp_bar_sub_dark.png", bar(64, 3, 0xFF183078, 0xFF386880));
    list.add(dir + "grad_enemy.png", fade(239, 40, 0xC0602020));
    list.add(dir + "bar_back_enemy.png", bar(128, 3, 0xFF202020, 0xFF404040));
    list.add(dir + "hp_bar_enemy.png", bar(128, 3, 0xFFF04030, 0xFFFFA040));
    list.add(dir + "hp_bar_enemy_dark.png", bar(128, 3, 0xFF782018, 0xFF805020));
    list.add(dir + "armor_bar_enemy.png", bar(128, 3, 0xFFC0C0C0, 0xFFFFFFFF));
    list.add(dir + "black_line.png", fade(256, 4, black));
    list.add(dir + "sera_name.png", text(96, 24, 0xFF80B0FF, "SERA"));
    list.add(dir + "saki_name.png", text(96, 24, 0xFFFF9090, "SAKI"));
    list.add(dir + "CC_main.png", text(32, 24, 0xFFFFD040, "CC"));
    // Each value from 0 to 5 comes twice, at 64 pixels as cc0.png and at 32 pixels, in a more
    // orange tone, as cc0m.png.
    for (int i = 0; i <= 5; ++i) {
        list.add(dir + "cc" + std::to_string(i) + ".png", digit(64, i, 0xFFFFD040));
        list.add(dir + "cc" + std::to_string(i) + "m.png", digit(32, i, 0xFFFFA020));
    }
    list.add(dir + "ex_back.png", plate(180, 32, 0xC0101010));
    list.add(dir + "ex_gauge.png", plate(180, 32, 0x00000000, "EX"));
    list.add(dir + "ex_bar.png", bar(144, 6, 0xFFFF8020, 0xFFFFF080));
    list.add(dir + "pinch.png", {.width = 800, .height = 600, .style = ImageStyle::Pinch});
}

void menus(ImageList& list) {
    // The menu draws no captions of its own: each bar under the cursor carries its entry's.
    const char* const mainCaptions[] = {"ITEMS", "EQUIPMENT", "ARTS",     "DEVELOPMENT",
                                        "MAP",   "MANUAL",    "SETTINGS", "TITLE"};
    std::vector<Region> mainEntries;
    for (int c = 0; c < 8; ++c) {
        // Entries lie 37.5 pixels apart. Multiplying before the integer division keeps the
        // rounding from adding up: the tops are 108, 145, 183, 220 and so on to 370, whereas c *
        // (75 / 2) would end at 367. The steps of 37 or 38 leave room for the height of 36 without
        // overlap.
        mainEntries.push_back({240, 108 + c * 75 / 2, 320, 36, mainCaptions[c]});
    }
    list.add("data/menu/main.png", screen("MENU", mainEntries));
    list.add("data/menu/main_frame.png", frame(800, 600, frameGold, clear, 8));
    // The same 320x36 as the entries of main.png, so that it covers one exactly; the two sizes
    // must change together.
    list.add("data/menu/cursor.png", frame(320, 36, frameGold, 0x50FFFFFF, 3));
    list.add("data/menu/menu_item.png", screen("ITEMS", {{40, 100, 720, 460, ""}}));
    // The region has the 320x300 size of menu_equip_frame1.png.
    list.add("data/menu/equip/menu_equip.png", screen("EQUIPMENT", {{384, 98, 320, 300, ""}}));
    list.add("data/menu/equip/menu_equip_frame1.png", frame(320, 300, frameGold));
    list.add("data/menu/equip/menu_equip_frame_sera.png", frame(160, 240, 0xFF3070E0));
    list.add("data/menu/equip/menu_equip_frame_saki.png", frame(160, 240, 0xFFD03838));
    list.add("data/menu/equip/menu_equip_cursor.png", frame(150, 28, frameGold, 0x50FFFFFF, 3));
    list.add("data/menu/equip/menu_equip_cursor_face.png", frame(110, 140, frameGold, clear, 3));
    // The box is 96x96, as large as sera_icon_big.png and saki_icon_big.png.
    list.add("data/menu/arts.png", screen("ARTS", {{62, 458, 96, 96, ""}}));
    list.add("data/menu/arts_frame.png", frame(800, 600, frameGold, clear, 8));
    // One pixel larger on each side than the 48x48 arts icons, so that centred on an icon its
    // border of 2 covers only the outermost pixel of the picture.
    list.add("data/menu/arts_cursor.png", frame(50, 50, 0xFFFFFF60, clear, 2));
    list.add("data/menu/sera_icon_big.png", frame(96, 96, 0xFF3070E0, clear, 5));
    list.add("data/menu/saki_icon_big.png", frame(96, 96, 0xFFD03838, clear, 5));
    list.add("data/menu/menu_development.png", screen("DEVELOPMENT", {{40, 100, 720, 460, ""}}));
    for (const char* node : {"node1", "node2", "node3", "root"}) {
        const std::uint32_t colour = std::string(node) == "root" ? 0xFFFFD040 : 0xFF60C0FF;
        // Each node picture is a strip of 128/32 = 4 square cells. The root differs from the three
        // others in colour only.
        list.add("data/menu/tree/" + std::string(node) + ".png", {.width = 128,
                                                                  .height = 32,
                                                                  .cellWidth = 32,
                                                                  .cellHeight = 32,
                                                                  .style = ImageStyle::Nodes,
                                                                  .colour = colour});
    }
    list.add("data/menu/menu_map.png", screen("MAP", {{20, 100, 760, 450, ""}}));
    list.add("data/menu/menu_config.png", screen("SETTINGS", {{60, 100, 680, 440, ""}}));
    list.add("data/menu/ask.png", question("RETURN TO BASE?"));
    list.add("data/menu/gotitle.png", question("RETURN TO TITLE?"));
    // As large as the 96x40 YES and NO boxes that question() lays out, so the cursor fits over
    // either label.
    list.add("data/menu/gotitle_cursor.png", frame(96, 40, frameGold, 0x50FFFFFF, 3));
}

void enemies(ImageList& list) {
    const std::string dir = "data/enemy/";
    list.add(dir + "slime/slime_new_beta.png", sheet(512, 512, 128, 128, Owner::Slime));
    list.add(dir + "slime/red_slime.png", sheet(512, 512, 128, 128, Owner::RedSlime));
    // With the partner set and no pairCells, all four cells of each of these two sheets show the
    // heroine beneath the slime.
    list.add(dir + "slime/red_sera.png", sheet(256, 256, 128, 128, Owner::RedSlime, false, Owner::Sera));
    list.add(dir + "slime/red_saki.png", sheet(256, 256, 128, 128, Owner::RedSlime, false, Owner::Saki));
    list.add(dir + "slime/PR.png", portrait(64, 64, Owner::Slime, 0));
    list.add(dir + "slime/PR2.png", portrait(64, 64, Owner::RedSlime, 0));
    list.add(dir + "bat/bat.png", sheet(512, 384, 128, 128, Owner::Bat));
    list.add(dir + "bat/PR.png", portrait(64, 64, Owner::Bat, 0));
    list.add(dir + "bird/bird.png", sheet(512, 256, 128, 128, Owner::Bird));
    list.add(dir + "bird/PR.png", portrait(64, 64, Owner::Bird, 0));
    list.add(dir + "worm/worm.png", sheet(512, 256, 128, 128, Owner::Worm));
    list.add(dir + "worm/PR.png", portrait(64, 64, Owner::Worm, 0));
    ImageParams slug = sheet(2048, 768, 256, 256, Owner::Slug);
    // Each entry is column, row and partner. The sheet has 2048/256 = 8 columns, so counted row by
    // row these are cells 12 to 14 with Saki and 15 to 17 with Sera, one unbroken run across the
    // row end. The remaining cells fall back to the default partner None and show the slug alone.
    slug.pairCells = {{4, 1, Owner::Saki}, {5, 1, Owner::Saki}, {6, 1, Owner::Saki},
                      {7, 1, Owner::Sera}, {0, 2, Owner::Sera}, {1, 2, Owner::Sera}};
    list.add(dir + "slug/slug.png", slug);
    list.add(dir + "slug/PR.png", portrait(64, 64, Owner::Slug, 0));
    list.add(dir + "alraune/alraune.png", sheet(1024, 1024, 256, 256, Owner::Alraune, true));
    ImageParams bind = sheet(1024, 512, 256, 256, Owner::Alraune);
    // A column of -1 stands for the whole row: all four cells of row 0 pair with Sera and those of
    // row 1 with Saki.
    bind.pairCells = {{-1, 0, Owner::Sera}, {-1, 1, Owner::Saki}};
    list.add(dir + "alraune/alraune_bind.png", bind);
    list.add(dir + "alraune/alraune_PR.png", portrait(64, 64, Owner::Alraune, 0));
    list.add(dir + "tentacle/tentacle.png", sheet(1024, 768, 256, 256, Owner::Tentacle));
    list.add(dir + "tentacle/tentacle_PR.png", portrait(64, 64, Owner::Tentacle, 0));
    // Cells are twice as wide as high, which gives 8 columns and 3 rows here and 4 columns and 3
    // rows in mill2.png. The painter takes label size and slash radius from the shorter side, 128.
    list.add(dir + "mill/mill1.png", sheet(2048, 384, 256, 128, Owner::Mill));
    list.add(dir + "mill/mill2.png", sheet(1024, 384, 256, 128, Owner::Mill, true));
    list.add(dir + "mill/mill_PR.png", portrait(64, 64, Owner::Mill, 0));
}

void stageTextures(ImageList& list) {
    struct Tile {
        const char* stem;
        Pattern pattern;
        std::uint32_t colour, colour2;
    };
    // The stem becomes the file name unchanged, including the apostrophe in names such as tree'.
    // Rows with the same pattern differ in their colours, and the painter receives the name as
    // well, so renaming a texture may change its picture.
    static const Tile tiles[] = {
        {"grass", Pattern::Grass, 0xFF3C8C32, 0xFF5AAA3C},
        {"grass2", Pattern::Grass, 0xFF5A9A46, 0xFF82BE5A},
        {"rock", Pattern::Rock, 0xFF6E6A64, 0xFF8C8780},
        {"rock_leaf", Pattern::RockLeaf, 0xFF6E6A64, 0xFF3C8C32},
        {"sky", Pattern::Sky, 0xFF5A96E6, 0xFFD2EBFF},
        {"cloud", Pattern::Cloud, 0xFFFFFFFF, 0xFFE6EEF6},
        {"leaf", Pattern::Leaf, 0xFF2E7D32, 0xFF66BB6A},
        {"tree", Pattern::Bark, 0xFF6D4C41, 0xFF8D6E63},
        {"tree2", Pattern::Bark, 0xFF5D4037, 0xFF795548},
        {"tree3", Pattern::Bark, 0xFF4E342E, 0xFF6D4C41},
        {"tree4", Pattern::Bark, 0xFF795548, 0xFFA1887F},
        {"tree'", Pattern::Bark, 0xFF7B5E45, 0xFF9C7A5B},
        {"tree2'", Pattern::Bark, 0xFF6A4E3A, 0xFF8A6A50},
        {"tree3'", Pattern::Bark, 0xFF5A4030, 0xFF7A5A44},
        {"cave", Pattern::Cave, 0xFF2A2420, 0xFF5A4C40},
        {"wood1", Pattern::Planks, 0xFF8D6E4A, 0xFFB08A5E},
        {"wood2", Pattern::Planks, 0xFF5E4630, 0xFF7E6044},
    };
    for (const Tile& t : tiles) {
        list.add("data/stage/texture/" + std::string(t.stem) + ".png",
                 texture(t.pattern, t.colour, t.colour2));
    }
}

} // namespace

// Adds the pictures behind whatever out already holds. The order of these calls is the order of
// the assets, so swapping two of them reorders the list without changing any single picture.
void appendImages(std::vector<Asset>& out) {
    ImageList list(out);
    frontEnd(list);
    heroines(list);
    eventPortraits(list);
    headsUpDisplay(list);
    menus(list);
    enemies(list);
    stageTextures(list);
}

} // namespace datagen
