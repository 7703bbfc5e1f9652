// The 175 particle effects of the common and the heroine effect tables. Effects the game holds without an
// owner for an unbounded time loop (duration 0); all others end, so that effect objects waiting for their end
// die.
#include "tools/datagen/Manifest.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace datagen {
namespace {

// Common effect table, slots 0..60.
const std::string_view commonEffects[] = {
    "vanish03",      "hit",         "hit04",         "smash_hit",    "zakofire",      "zakofire_hit",
    "Mana",          "mana_1",      "mana_10",       "mana_100",     "get_mana",      "item",
    "get_item",      "drop_item",   "gate1",         "bound_effect", "hit_armor",     "bite_hit",
    "hit_fire",      "hit_ice",     "hit_thunder",   "hit_wind",     "hit_holy",      "hit_dark",
    "hit_normal",    "stage_light", "cave_back",     "snow_fall",    "back_fog",      "revival_2",
    "hit_smoke01",   "hit_smoke02", "charge_normal", "dash",         "savepoint",     "saved",
    "spell_fire",    "spell_ice",   "spell_thunder", "spell_wind",   "spell_earth",   "spell_heal",
    "spell_dark",    "act_fire",    "act_ice",       "act_thunder",  "act_wind",      "act_earth",
    "act_heal",      "act_dark",    "FireCharge",    "IceCharge",    "ThunderCharge", "charge_wind",
    "charge_earth",  "healcharge",  "charge_dark",   "boss_aura",    "al_rock",       "fireball_split",
    "fireball_hit5",
};

// Heroine effect table, slots 0..137 without the empty slot 96.
const std::string_view playerEffects[] = {
    "jump",
    "air_dash",
    "air_dash2",
    "target",
    "uparrow",
    "uparrow_red",
    "uparrow_cross",
    "downarrow",
    "downarrow_red",
    "downarrow_cross",
    "dankuu",
    "zekkuu",
    "wall_hit4",
    "FireKeep",
    "IceKeep",
    "ThunderKeep",
    "keep_dark",
    "cancel",
    "ChainCancel",
    "change",
    "swapwarp",
    "swapwarp2",
    "hibana",
    "hibana2",
    "slash_hit_renew",
    "slash_hit2",
    "slash_hit3",
    "smash_hit",
    "lighthit01",
    "slash1",
    "s_slash1",
    "slash2",
    "saki_slash2",
    "saki_slash3",
    "slash3",
    "saki_slash4",
    "sera_CCAS",
    "smash5",
    "spiral",
    "spiral_end",
    "Thrust1",
    "thrust2",
    "thrust_charge",
    "strike",
    "dive1keep",
    "dive1end",
    "dive2",
    "sunakemuri",
    "sunakemuri2",
    "sunakemuri3",
    "wing",
    "move",
    "spell_fire",
    "spell_ice",
    "spell_thunder",
    "spell_dark",
    "spell_heal",
    "spell_wind",
    "FireCharge",
    "IceCharge",
    "ThunderCharge",
    "charge_dark",
    "healcharge",
    "charge_wind",
    "act_fire",
    "act_ice",
    "act_thunder",
    "act_dark",
    "act_heal",
    "act_wind",
    "fireball02",
    "fireball_split",
    "fireball_hit",
    "fireball_hit4",
    "fireball_hit5",
    "ice",
    "ice_shot",
    "ice_spread2",
    "thunder01",
    "thunder_saber",
    "thunder_hit2",
    "heal",
    "devine",
    "devine_ring",
    "EX_back",
    "dash",
    "spheretest",
    "sousai",
    "sousai_l",
    "light_hit03",
    "blur",
    "sera_slash01",
    "sonic03",
    "sonic04",
    "sonic_hit",
    "photon",
    "photon_hit",
    "ray",
    "dagger",
    "dagger2",
    "dagger_hit",
    "ripple01",
    "ripple02",
    "b_sword01",
    "rock_multiple'",
    "shield03",
    "light02",
    "light03",
    "dark01",
    "scythe1",
    "cutin",
    "izayoi0",
    "izayoi1",
    "izayoi2",
    "izayoi3",
    "izayoi_hit",
    "blood",
    "blood2",
    "blood3",
    "moon",
    "gate1",
    "hayate2",
    "cross",
    "wind1",
    "mine_shot",
    "mine_burst",
    "dark04",
    "dark03",
    "laser01",
    "laser_hitwall",
    "txt_revival",
    "resurrection",
    "resurrection_1",
    "spiritual_break",
    "sp_break2",
    "sp_break_flash",
    "sp_leak2",
};

// Held by an owner without an effect object, or wrapped and stopped by their owner: loop.
const std::string_view loopingEffects[] = {
    "mana_1",        "mana_10",         "mana_100",    "item",          "stage_light",
    "cave_back",     "back_fog",        "savepoint",   "spell_fire",    "spell_ice",
    "spell_thunder", "spell_wind",      "spell_earth", "spell_heal",    "spell_dark",
    "target",        "uparrow",         "uparrow_red", "uparrow_cross", "downarrow",
    "downarrow_red", "downarrow_cross", "FireKeep",    "IceKeep",       "ThunderKeep",
    "keep_dark",     "dive1keep",
};

// One line of the table that turns a name into a shape and a length. Matching is by substring, so
// a narrow part has to stand before a wider one that it contains or competes with: "devine_ring"
// before "devine", "get_" and "drop_" before "item", and "hit" before "light", which makes
// "light_hit03" a burst and not a glow.
struct ShapeRule {
    std::string_view part; // found anywhere in the stem
    const char* shape;
    // A 0 marks shapes meant to loop, but the loop set has the last word in describe.
    int frames; // length of a finite instance
};

// First match wins.
const ShapeRule shapeRules[] = {
    {"txt_", "text", 60},        {"arrow", "arrow", 0},
    {"target", "ring", 0},       {"mana_", "marker", 0},
    {"get_", "burst", 40},       {"drop_", "burst", 40},
    {"item", "marker", 0},       {"savepoint", "pillar", 0},
    {"saved", "pillar", 60},     {"resurrection", "pillar", 60},
    {"revival", "pillar", 60},   {"back_fog", "haze", 0},
    {"cave_back", "haze", 0},    {"hit", "burst", 24},
    {"hibana", "burst", 20},     {"light", "glow", 40},
    {"fog", "fog", 0},           {"EX_back", "glow", 60},
    {"back", "fog", 60},         {"snow", "fog", 120},
    {"devine_ring", "ring", 60}, {"devine", "beam", 180},
    {"laser01", "beam", 60},     {"ray", "beam", 60},
    {"thunder01", "beam", 30},   {"saber", "beam", 60},
    {"blood", "burst", 30},      {"sunakemuri3", "burst", 40},
    {"sunakemuri", "burst", 30}, {"break", "burst", 40},
    {"burst", "burst", 40},      {"split", "burst", 40},
    {"vanish", "burst", 30},     {"bound", "burst", 20},
    {"sousai", "burst", 30},     {"ancel", "burst", 30},
    {"change", "burst", 30},     {"act_", "burst", 40},
    {"ice_spread", "burst", 40}, {"rock", "burst", 60},
    {"Mana", "burst", 40},       {"spell", "glow", 0},
    {"Keep", "glow", 0},         {"keep", "glow", 0},
    {"harge", "glow", 60},       {"aura", "glow", 120},
    {"dark", "glow", 40},        {"heal", "glow", 60},
    {"moon", "glow", 60},        {"cutin", "glow", 60},
    {"leak", "glow", 40},        {"ring", "ring", 40},
    {"ripple", "ring", 40},      {"gate", "ring", 60},
    {"shield", "ring", 60},      {"sphere", "ring", 30},
    {"fireball", "trail", 60},   {"shot", "trail", 60},
    {"zakofire", "trail", 60},   {"dagger", "trail", 60},
    {"photon", "trail", 60},     {"ice", "trail", 60},
};

// Bytes are stored as red, green, blue, alpha, an order that colourOf repacks into ARGB.
struct ColourRule {
    std::string_view part;
    std::uint8_t rgba[4];
};

// Here too the first match wins, so "stage_light" must precede "light" to get its faint alpha of
// 40 instead of 255. Parts that lack their first letter, such as "ire" and "hunder", match both
// the capitalised and the small spelling.
const ColourRule colourRules[] = {
    {"stage_light", {255, 250, 220, 40}}, {"fog", {200, 220, 255, 48}},   {"cave_back", {120, 110, 160, 48}},
    {"snow", {240, 240, 255, 160}},       {"_red", {255, 48, 48, 255}},   {"_cross", {96, 96, 96, 255}},
    {"ire", {255, 120, 32, 255}},         {"Ice", {120, 220, 255, 255}},  {"ice", {120, 220, 255, 255}},
    {"hunder", {255, 230, 64, 255}},      {"wind", {96, 224, 128, 255}},  {"dark", {144, 64, 208, 255}},
    {"heal", {160, 255, 180, 255}},       {"holy", {255, 250, 200, 255}}, {"light", {255, 250, 200, 255}},
    {"devine", {255, 250, 200, 255}},     {"earth", {170, 120, 60, 255}}, {"rock", {150, 120, 90, 255}},
    {"blood", {160, 16, 24, 255}},        {"ana", {80, 160, 255, 255}},   {"izayoi", {255, 80, 120, 255}},
    {"saki", {255, 96, 96, 255}},         {"sera", {96, 160, 255, 255}},
};

// The search is case-sensitive, which the rule tables rely on: "Mana" and "mana_" lead to
// different shapes.
bool contains(std::string_view stem, std::string_view part) {
    return stem.find(part) != std::string_view::npos;
}

// A haze is one layer over the whole view, as dense as this many faint fog particles stacked.
constexpr int hazeDepth = 7;
// Twice the size that describe gives the other layers, since a haze is one still particle and has
// no neighbours to fill out the view.
constexpr int hazeSize = 1600;

// The colour with the alpha of `depth` layers of it over one another.
std::uint32_t stacked(std::uint32_t colour, int depth) {
    // The share of the background still visible after all layers, each letting through 1 - alpha.
    // For alpha 48 and depth 7 that is (207 / 255)^7, about 0.232, so the combined alpha is 0.768
    // * 255, rounded to 196.
    const double clear = std::pow(1.0 - static_cast<double>(colour >> 24) / 255.0, depth);
    const auto alpha = static_cast<std::uint32_t>(std::lround((1.0 - clear) * 255.0));
    return alpha << 24 | (colour & 0x00FFFFFF);
}

bool loops(std::string_view stem) {
    // The whole stem must match, unlike in the rule tables. Otherwise "item" in the loop set would
    // also make "get_item" and "drop_item" endless.
    return std::find(std::begin(loopingEffects), std::end(loopingEffects), stem) != std::end(loopingEffects);
}

std::uint32_t colourOf(std::string_view stem) {
    for (const ColourRule& rule : colourRules) {
        if (contains(stem, rule.part)) {
            const auto& c = rule.rgba;
            return std::uint32_t{c[3]} << 24 | std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
        }
    }
    // Names without a colour rule, such as "jump", become opaque white.
    return 0xFFFFFFFF;
}

// Derives all parameters from the name alone: shape and length from the first shape rule, then the
// loop decision, the colour, and finally the sizes and counts that depend on the shape. For
// "light_hit03" this gives a burst of 24 frames in pale yellow, with size 48, count 12 and speed
// 6.
EffectParams describe(std::string_view stem) {
    EffectParams e;
    // Defaults for names that no shape rule matches, such as "slash1": a trail of 30 frames.
    e.shape = "trail";
    e.duration = 30;
    for (const ShapeRule& rule : shapeRules) {
        if (contains(stem, rule.part)) {
            e.shape = rule.shape;
            e.duration = rule.frames;
            break;
        }
    }
    // The loop set decides alone whether an effect ends.
    if (loops(stem)) {
        // Overrides even a rule with a length: "stage_light" matches "light" with 40 frames, yet
        // must loop.
        e.duration = 0;
    } else if (e.duration == 0) {
        // A duration of 0 means endless to EffectBuilder, so a stem outside the loop set may not
        // keep it.
        e.duration = 60;
    }
    e.colour = colourOf(stem);
    // These shapes cover an area, so they are blended normally and drawn large; the others add
    // their light to the picture.
    const bool layer = e.shape == "fog" || e.shape == "text" || e.shape == "haze";
    e.additive = !layer;
    e.size = layer ? 800 : e.shape == "beam" ? 96 : e.shape == "marker" || e.shape == "arrow" ? 24 : 48;
    if (e.shape == "haze") {
        // Must follow the colour lookup, since it thickens the alpha found there. The single
        // particle then stands in for the stack, which is why count is 1 and speed 0.
        e.colour = stacked(e.colour, hazeDepth);
        e.size = hazeSize;
        e.count = 1;
        e.speed = 0;
        return e;
    }
    e.count = e.shape == "burst" ? 12 : e.shape == "fog" ? 24 : 6;
    e.speed = e.shape == "burst" ? 6 : e.shape == "fog" ? 1 : 3;
    // Matched as a substring so that the "_red" and "_cross" variants point the same way as the
    // plain arrow. EffectBuilder uses the sign for both start and motion.
    e.rise = contains(stem, "uparrow") ? 1 : contains(stem, "downarrow") ? -1 : 0;
    return e;
}

} // namespace

// Adds one asset per distinct stem to whatever out already holds, common effects first and then
// the heroine's, each in table order.
void appendEffects(std::vector<Asset>& out) {
    std::vector<std::string_view> stems(std::begin(commonEffects), std::end(commonEffects));
    for (std::string_view stem : playerEffects) {
        // Both tables name some of the same effects, for instance "dash" and "spell_fire". The
        // path is built from the stem alone, so a second entry would describe the same file again.
        if (std::find(stems.begin(), stems.end(), stem) == stems.end()) {
            stems.push_back(stem);
        }
    }
    for (std::string_view stem : stems) {
        out.push_back({"data/effect/" + std::string(stem) + ".efk", describe(stem)});
    }
}

} // namespace datagen
