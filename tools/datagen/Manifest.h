#pragma once
// Every archive entry the generator writes, with its kind and the parameters its content is made
// from. The names are stored as the archive stores them, with the "data/" prefix.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace datagen {

// Who a picture or a voice belongs to: colour, figure shape and box size.
enum class Owner : std::uint8_t {
    None,
    Sera,
    Saki,
    Mill,
    Slime,
    RedSlime,
    Bat,
    Bird,
    Worm,
    Slug,
    Alraune,
    Tentacle,
    Scythe,
};

enum class ImageStyle : std::uint8_t {
    Sheet,    // a grid of cells, each with a posed figure and its column,row
    Portrait, // a bust with an index number
    Face,     // heads-up display faces: eyes and mouth change from cell to cell
    Empty,    // fully transparent
    Solid,    // one opaque colour
    Screen,   // an opaque panel with a title and outlined content regions
    Frame,    // a border around a transparent (or translucent) interior
    Box,      // transparent, the regions drawn as translucent boxes
    Plate,    // a filled panel with a border and an optional text
    Text,     // a text on a transparent ground
    Bar,      // a horizontal gradient from colour to colour2
    Fade,     // colour, opaque at the left, fading out to the right
    Digits,   // ten digit cells side by side, or the single digit index
    Labels,   // two labels side by side (text and text2)
    Icon,     // a symbol on an element colour
    Tiles,    // the 4x4 tiles of the window frame
    Nodes,    // four animation frames of a development-tree node
    Pinch,    // white centre, red edges
    Texture,  // a stage texture tile
};

enum class Pattern : std::uint8_t {
    None,
    Grass,
    Rock,
    RockLeaf,
    Sky,
    Cloud,
    Leaf,
    Bark,
    Cave,
    Planks,
};

// A rectangle of a picture, in its pixels, with an optional label.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
    std::string label{};
};

// A cell of a sheet that shows a second figure (column -1: the whole row).
struct CellOwner {
    int column = -1;
    int row = 0;
    Owner owner = Owner::None;
};

struct ImageParams {
    int width = 0;
    int height = 0;
    int cellWidth = 0; // 0: the whole picture is one cell
    int cellHeight = 0;
    ImageStyle style = ImageStyle::Empty;
    Owner owner = Owner::None;
    Owner partner = Owner::None;        // the second figure of a pair picture, in every cell
    std::vector<CellOwner> pairCells{}; // or only in these cells
    bool attack = false;                // cells carry a slash arc in the element colour
    std::uint32_t colour = 0xFFFFFFFF;  // ARGB
    std::uint32_t colour2 = 0xFF000000;
    std::string text{};
    std::string text2{};
    std::vector<Region> regions{};
    int index = -1; // portrait index, single digit
    Pattern pattern = Pattern::None;
    int border = 4; // frame width in pixels
};

enum class SoundFamily : std::uint8_t {
    Swing,
    Hit,
    Step,
    Beep,
    Fire,
    Freeze,
    Rise,
    Crash,
    Boom,
    Metal,
    Shoot,
    Warp,
    Lip,
    Coin,
    Echo,
    Bubble,
    Noise,
    Jump,
    Chime,
    Chant,
    MenuCursor,
    MenuEnter,
    MenuCancel,
    MenuNg,
    Paper,
};

// A sound effect: 16-bit mono 22050 Hz PCM.
struct WaveParams {
    SoundFamily family = SoundFamily::Beep;
    int milliseconds = 200;
};

// A music track: stereo 44100 Hz Vorbis, intro up to the loop point, whole bars after it.
struct MusicParams {
    int loopMs = 0;
    int lengthMs = 0;
    int tempo = 120;   // beats per minute
    int rootNote = 57; // MIDI note of the key
    bool minor = false;
};

// A voice line: mono 22050 Hz Vorbis.
struct VoiceParams {
    Owner speaker = Owner::Sera;
    int baseHz = 300;
    int milliseconds = 800;
};

enum class StageId : std::uint8_t { Kyoten, Grass, Cave, Woods };

enum class ModelPart : std::uint8_t {
    Layer, // the blocks of one terrain file (grassland, woods)
    Whole, // every layer of the stage in one model (base, cave)
    Ground,
    Sky,
    Trees,
    Clouds,
    Backdrop,
};

struct ModelParams {
    StageId stage = StageId::Kyoten;
    ModelPart part = ModelPart::Whole;
    int fileNumber = 0; // for ModelPart::Layer
};

struct TerrainParams {
    StageId stage = StageId::Kyoten;
    int fileNumber = 1;
};

// A particle effect: its look and how long it lasts. The generator writes it in the particle
// runtime's format "vxfx 1", untextured.
struct EffectParams {
    int duration = 30; // frames until it ends; 0 = loops until stopped
    // burst | ring | glow | pillar | beam | trail | arrow | marker | fog | haze | text
    std::string shape = "burst";
    std::uint32_t colour = 0xFFFFFFFF; // ARGB
    int size = 48;                     // world pixels at scale 1
    int count = 12;                    // particles of a burst
    int speed = 4;                     // world pixels per frame
    bool additive = true;
    int rise = 0; // arrows: 1 points up, -1 down
};

struct ScriptParams {
    int event = 0;
    std::u16string text{};
};

using AssetParams = std::variant<ImageParams, WaveParams, MusicParams, VoiceParams, ModelParams,
                                 TerrainParams, EffectParams, ScriptParams>;

struct Asset {
    std::string name{};
    AssetParams params{};
    bool extra = false; // written for tests only; the game never opens it by itself
};

// The whole manifest in archive order; built once.
const std::vector<Asset>& manifest();

// The entry of that name, or null.
const Asset* findAsset(const std::string& name);

// Parts of the manifest, one per kind of content.
void appendImages(std::vector<Asset>& out);
void appendSounds(std::vector<Asset>& out);
void appendEffects(std::vector<Asset>& out);
void appendStageFiles(std::vector<Asset>& out);
void appendScripts(std::vector<Asset>& out);

} // namespace datagen
