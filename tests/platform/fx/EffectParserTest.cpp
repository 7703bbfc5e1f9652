// The effect file format: what a file means, what is not ours, and what is refused.
#include "platform/fx/runtime/EffectParser.h"
#include "tools/writers/EffectWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace platform::fx {
namespace {

// The cast lets a test write a file as plain text while the parser receives raw bytes. The length
// comes from the view and not from a terminator, so zero bytes inside a text reach the parser as
// well; the cases with embedded zeros depend on that.
ParseStatus parseText(std::string_view text, EffectData& data, std::string& error) {
    return EffectParser::parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, data,
                               error);
}

// One text covers the layout freedoms along with the keys: a byte order mark, a CRLF ending, a
// trailing comment, a blank line, tab and space indents, double spaces and a last line without a
// newline. Comparisons are exact because each number must become the nearest float.
TEST(EffectParser, ReadsEveryKeyOfAnEmitter) {
    // The mark's last escape can stand directly before the word because 'v' is not a hexadecimal
    // digit and so ends the escape.
    const std::string text = "\xEF\xBB\xBFvxfx 1   # comment\r\n"
                             "loop 1\n"
                             "\n"
                             "emitter ring\n"
                             "\ttexture tex/hit.png\n"
                             "  blend 3\n"
                             "  frames 2 -1\n"
                             "  burst 12\n"
                             "  rate 0.25\n"
                             "  life 18 26\n"
                             "  position 1 -2 3  spread 8 8 0\n"
                             "  velocity 0 2.5 0\n"
                             "  accel 0 -0.125 1e-3\n"
                             "  size 24 4\n"
                             "  spin -5 5\n"
                             "  color FF102030 00a0B0c0\n"
                             "  flipbook 4 2 3\n"
                             "  ring 12 0.75\n"
                             "end\n"
                             "emitter ribbon\n"
                             "end";
    EffectData data;
    std::string error;
    ASSERT_EQ(parseText(text, data, error), ParseStatus::parsed) << error;
    EXPECT_TRUE(data.loop);
    ASSERT_EQ(data.emitters.size(), 2u);
    const EmitterData& e = data.emitters[0];
    EXPECT_EQ(e.shape, EmitterShape::ring);
    EXPECT_EQ(e.texture, "tex/hit.png");
    EXPECT_EQ(e.blend, 3);
    EXPECT_EQ(e.firstFrame, 2);
    // The last frame may be -1, while a first frame of -1 is refused in the table of corrupt
    // files.
    EXPECT_EQ(e.lastFrame, -1);
    EXPECT_EQ(e.burst, 12);
    EXPECT_EQ(e.rate, 0.25f);
    EXPECT_EQ(e.lifeMin, 18.0f);
    EXPECT_EQ(e.lifeMax, 26.0f);
    EXPECT_EQ(e.position, glm::vec3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(e.positionSpread, glm::vec3(8.0f, 8.0f, 0.0f));
    EXPECT_EQ(e.velocity, glm::vec3(0.0f, 2.5f, 0.0f));
    // The velocity line has no 'spread' part, which must read as zero spread and must not take
    // over the 8 8 0 given for the position.
    EXPECT_EQ(e.velocitySpread, glm::vec3(0.0f));
    EXPECT_EQ(e.acceleration, glm::vec3(0.0f, -0.125f, 1e-3f));
    EXPECT_EQ(e.sizeStart, 24.0f);
    EXPECT_EQ(e.sizeEnd, 4.0f);
    EXPECT_EQ(e.spinMin, -5.0f);
    EXPECT_EQ(e.spinMax, 5.0f);
    EXPECT_EQ(e.colorStart, 0xFF102030u);
    // The text writes this colour as 00a0B0c0, so hexadecimal digits of either case count.
    EXPECT_EQ(e.colorEnd, 0x00A0B0C0u);
    EXPECT_EQ(e.columns, 4);
    EXPECT_EQ(e.rows, 2);
    EXPECT_EQ(e.framesPerCell, 3);
    EXPECT_EQ(e.ringSegments, 12);
    EXPECT_EQ(e.ringInner, 0.75f);
    // The second emitter holds no keys at all. It must show the defaults and nothing carried over
    // from the ring before it, whose last frame is -1 and whose burst is 12.
    const EmitterData& defaults = data.emitters[1];
    EXPECT_EQ(defaults.shape, EmitterShape::ribbon);
    EXPECT_EQ(defaults.lastFrame, 0);
    EXPECT_EQ(defaults.burst, 0);
    EXPECT_TRUE(defaults.texture.empty());
}

// Foreign is a softer result than corrupt: the caller gets a usable one-emitter effect and no
// error text. What decides is whether the file opens with the exact word 'vxfx'.
TEST(EffectParser, EntriesNotInOurFormatGiveThePlaceholder) {
    // The near misses fix how strict that opening is: upper case, a longer word, a comment sign or
    // blank lines in front all make a file foreign. The binary entry passes its length of 8
    // because a plain literal would end at the first zero. The 100000 bytes of 'x' exceed the size
    // limit of 65536 and are still foreign, so the opening word has to be judged before the size.
    const std::string foreign[] = {
        std::string(),
        std::string("SKFE\0\0\x01\x02", 8),
        "VXFX 1\nduration 30\nshape burst\n", // the generator's earlier stand-in
        "vxfxx 1\n",
        "# vxfx 1\n",
        "\n\nvxfx 1\n",
        std::string(100000, 'x'),
    };
    for (const std::string& text : foreign) {
        EffectData data;
        // Both outputs start out dirty, so the checks below fail if the parser leaves an old loop
        // flag or an old message in place.
        data.loop = true;
        std::string error = "stale";
        EXPECT_EQ(parseText(text, data, error), ParseStatus::foreign) << text.substr(0, 20);
        EXPECT_TRUE(error.empty());
        EXPECT_FALSE(data.loop);
        ASSERT_EQ(data.emitters.size(), 1u);
        // The burst stands in for the whole placeholder here; its other fields are not compared.
        EXPECT_EQ(data.emitters[0].burst, EffectParser::placeholder().emitters[0].burst);
    }
}

// Once a file opens with the word 'vxfx' it counts as ours, and any fault in it gives corrupt with
// a message instead of the placeholder. Even a bare 'vxfx' without a version falls on this side.
TEST(EffectParser, CorruptFilesAreRefusedWithTheLineAndTheFault) {
    struct Case {
        std::string text;
        // The whole message is compared, so rewording one in the parser, or changing a limit it
        // quotes, means changing this table too.
        std::string error;
    };
    const std::string emitter = "vxfx 1\nemitter sprite\n";
    // Numbers fail in two ways: text that does not fit the type, such as 99999999999 or 1e40, is
    // not a number, while a readable value beyond a limit is quoted as written, so 1e9 stays 1e9.
    // The literal after \x01 is split because the digit 1 would otherwise join the escape and make
    // it \x011. The text with a zero byte gives its length, 13, to keep what follows the zero. The
    // last case has the right first line, so its 65543 bytes are corrupt and not foreign.
    const Case cases[] = {
        {"vxfx\n", "line 1: the first line must be 'vxfx 1'"},
        {"vxfx 2\n", "line 1: version '2' is not supported (only 1)"},
        {"vxfx 1 extra\n", "line 1: the first line must be 'vxfx 1'"},
        {"vxfx 1\nloop 2\n", "line 2: 'loop' value 2 is outside 0 .. 1"},
        {"vxfx 1\nloop\n", "line 2: 'loop' takes 1 values"},
        {"vxfx 1\nsize 1 2\n", "line 2: unknown key 'size' outside an emitter"},
        {"vxfx 1\nend\n", "line 2: 'end' without an emitter"},
        {"vxfx 1\nemitter cube\nend\n", "line 2: unknown emitter shape 'cube' (sprite, ribbon or ring)"},
        {emitter, "the emitter of line 2 has no 'end'"},
        {emitter + "burst 1", "the emitter of line 2 has no 'end'"},
        {emitter + "emitter sprite\n", "line 3: an emitter inside the emitter of line 2"},
        {emitter + "wobble 1\nend\n", "line 3: unknown key 'wobble'"},
        {emitter + "end now\n", "line 3: 'end' takes 0 values"},
        {emitter + "burst 5000\nend\n", "line 3: 'burst' value 5000 is outside 0 .. 1000"},
        {emitter + "burst 1.5\nend\n", "line 3: '1.5' is not a whole number"},
        {emitter + "burst 99999999999\nend\n", "line 3: '99999999999' is not a whole number"},
        {emitter + "rate abc\nend\n", "line 3: 'abc' is not a number"},
        {emitter + "rate nan\nend\n", "line 3: 'nan' is not a number"},
        {emitter + "rate inf\nend\n", "line 3: 'inf' is not a number"},
        {emitter + "rate 1e40\nend\n", "line 3: '1e40' is not a number"},
        {emitter + "rate -1\nend\n", "line 3: 'rate' value -1 is outside 0 .. 100"},
        {emitter + "blend 4\nend\n", "line 3: 'blend' value 4 is outside 0 .. 3"},
        {emitter + "life 0 5\nend\n", "line 3: 'life' value 0 is outside 1 .. 36000"},
        {emitter + "life 9 5\nend\n", "line 3: 'life' needs its first value not above its second"},
        {emitter + "spin 5 -5\nend\n", "line 3: 'spin' needs its first value not above its second"},
        {emitter + "frames 10 5\nend\n", "line 3: 'frames' ends before it starts"},
        {emitter + "frames -1 5\nend\n", "line 3: 'frames' value -1 is outside 0 .. 36000"},
        {emitter + "position 1 2\nend\n",
         "line 3: 'position' takes x y z, optionally followed by 'spread' x y z"},
        {emitter + "velocity 1 2 3 wide 1 1 1\nend\n",
         "line 3: 'velocity' takes x y z, optionally followed by 'spread' x y z"},
        {emitter + "position 0 0 0 spread -1 0 0\nend\n",
         "line 3: 'position' value -1 is outside 0 .. 100000"},
        {emitter + "accel 0 1e9 0\nend\n", "line 3: 'accel' value 1e9 is outside -100000 .. 100000"},
        {emitter + "color FFFFFFF 00000000\nend\n",
         "line 3: 'FFFFFFF' is not an ARGB colour of 8 hexadecimal digits"},
        {emitter + "color FFFFFFFF -0000000\nend\n",
         "line 3: '-0000000' is not an ARGB colour of 8 hexadecimal digits"},
        {emitter + "flipbook 0 1 1\nend\n", "line 3: 'flipbook' value 0 is outside 1 .. 64"},
        {emitter + "ring 2 0.5\nend\n", "line 3: 'ring' value 2 is outside 3 .. 64"},
        {emitter + "ring 8 1.5\nend\n", "line 3: 'ring' value 1.5 is outside 0 .. 1"},
        {emitter + "texture " + std::string(201, 'a') + "\nend\n",
         "line 3: texture name longer than 200 bytes"},
        {emitter + "burst\x01"
                   "1\nend\n",
         "line 3: control character in the line"},
        {emitter + std::string("burst 1\0\nend\n", 13), "line 3: control character in the line"},
        {emitter + "size 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\nend\n", "line 3: more than 16 words"},
        {"vxfx 1\n" + std::string(65536, ' '), "the file is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        // Fresh outputs for each case keep one case's message or emitters from hiding a fault in
        // the next.
        EffectData data;
        std::string error;
        EXPECT_EQ(parseText(c.text, data, error), ParseStatus::corrupt) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Many cases fail after an emitter has been opened, so this also shows that a half-read
        // emitter is not handed out.
        EXPECT_TRUE(data.emitters.empty());
    }
}

// Sixteen emitters are the limit and must still parse; one more makes the whole file corrupt
// instead of being dropped quietly.
TEST(EffectParser, TheSeventeenthEmitterIsRefused) {
    std::string text = "vxfx 1\n";
    for (int i = 0; i < 16; ++i) {
        text += "emitter sprite\nend\n";
    }
    EffectData data;
    std::string error;
    EXPECT_EQ(parseText(text, data, error), ParseStatus::parsed);
    EXPECT_EQ(parseText(text + "emitter sprite\nend\n", data, error), ParseStatus::corrupt);
    EXPECT_EQ(error, "line 34: more than 16 emitters");
}

// Writer and parser are checked against each other: a key that one side renames, reorders or
// rounds shows up as a field that differs. Fields differ from each other where swapping them would
// matter, such as life 12.5 and 40.
TEST(EffectParser, WriterOutputReadsBackExactly) {
    writers::EmitterBlock a;
    a.shape = EmitterShape::ring;
    a.texture = "texture/particle.png";
    a.blend = 2;
    a.firstFrame = 3;
    a.lastFrame = -1;
    a.burst = 7;
    a.rate = 0.1f;
    a.lifeMin = 12.5f;
    a.lifeMax = 40.0f;
    // One third, 0.7 and the 1e-5 below have no exact binary form. They come back equal only if
    // the writer prints enough digits to identify the float, so shortening its number format
    // breaks this test.
    a.position = {1.0f / 3.0f, -2.0f, 0.7f};
    a.positionSpread = {8.0f, 0.0f, 1e-5f};
    a.velocity = {0.0f, 2.2f, -0.01f};
    a.velocitySpread = {3.0f, 3.0f, 0.0f};
    a.acceleration = {0.0f, -0.1f, 0.0f};
    a.sizeStart = 24.0f;
    a.sizeEnd = 0.0f;
    a.spinMin = -7.5f;
    a.spinMax = 7.5f;
    a.colorStart = 0x80FF4020u;
    a.colorEnd = 0x00000000u;
    a.columns = 4;
    a.rows = 4;
    a.framesPerCell = 2;
    a.ringSegments = 24;
    a.ringInner = 0.6f;
    writers::EmitterBlock b;
    // Only the shape is set, so this block shows that an emitter left at the writer's defaults is
    // accepted by the parser, including its empty texture name.
    b.shape = EmitterShape::ribbon;
    writers::EffectFile file;
    file.loop = true;
    file.emitters = {a, b};

    const std::vector<std::uint8_t> bytes = writers::EffectWriter::write(file);
    EffectData data;
    std::string error;
    ASSERT_EQ(EffectParser::parse(bytes, data, error), ParseStatus::parsed) << error;
    EXPECT_TRUE(data.loop);
    ASSERT_EQ(data.emitters.size(), 2u);
    const EmitterData& e = data.emitters[0];
    EXPECT_EQ(e.shape, EmitterShape::ring);
    EXPECT_EQ(e.texture, a.texture);
    EXPECT_EQ(e.blend, a.blend);
    EXPECT_EQ(e.firstFrame, a.firstFrame);
    EXPECT_EQ(e.lastFrame, a.lastFrame);
    EXPECT_EQ(e.burst, a.burst);
    EXPECT_EQ(e.rate, a.rate);
    EXPECT_EQ(e.lifeMin, a.lifeMin);
    EXPECT_EQ(e.lifeMax, a.lifeMax);
    // The writer's block keeps its vectors in a type of its own, so they are rebuilt as glm
    // vectors for an exact comparison by component.
    EXPECT_EQ(e.position, glm::vec3(a.position[0], a.position[1], a.position[2]));
    EXPECT_EQ(e.positionSpread, glm::vec3(a.positionSpread[0], a.positionSpread[1], a.positionSpread[2]));
    EXPECT_EQ(e.velocity, glm::vec3(a.velocity[0], a.velocity[1], a.velocity[2]));
    EXPECT_EQ(e.velocitySpread, glm::vec3(a.velocitySpread[0], a.velocitySpread[1], a.velocitySpread[2]));
    EXPECT_EQ(e.acceleration, glm::vec3(a.acceleration[0], a.acceleration[1], a.acceleration[2]));
    EXPECT_EQ(e.sizeStart, a.sizeStart);
    EXPECT_EQ(e.sizeEnd, a.sizeEnd);
    EXPECT_EQ(e.spinMin, a.spinMin);
    EXPECT_EQ(e.spinMax, a.spinMax);
    EXPECT_EQ(e.colorStart, a.colorStart);
    EXPECT_EQ(e.colorEnd, a.colorEnd);
    EXPECT_EQ(e.columns, a.columns);
    EXPECT_EQ(e.rows, a.rows);
    EXPECT_EQ(e.framesPerCell, a.framesPerCell);
    EXPECT_EQ(e.ringSegments, a.ringSegments);
    EXPECT_EQ(e.ringInner, a.ringInner);
    EXPECT_EQ(data.emitters[1].shape, EmitterShape::ribbon);
    EXPECT_TRUE(data.emitters[1].texture.empty());
}

} // namespace
} // namespace platform::fx
