/*
 * Reads the text effect format into EffectData line by line and stops at the first error. load
 * fetches the bytes for parse, which sorts out foreign text before it runs a Reader. The Reader
 * cuts each line into words and sends them to topLevel or, between 'emitter' and 'end', through a
 * key table to a handler that fills the current emitter. A helper that returns false has already
 * set the message, so callers just pass the false on. Words are views into the input bytes, which
 * must stay alive during the parse.
 */
#include "platform/fx/runtime/EffectParser.h"

#include "platform/sys/Utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace platform::fx {
namespace {

constexpr std::string_view kMagic = "vxfx";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kMaxTokens = 16;

using Tokens = std::vector<std::string_view>;

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Bounds as the format's table writes them.
std::string shortText(float value) {
    // Whole values print as integers, since to_chars would shorten 100000 to 1e+05. The 1e9 cap
    // keeps the cast within range.
    if (value == std::floor(value) && std::abs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the length comes from the returned end pointer.
    return std::string(text, result.ptr);
}

// The word in single quotes, for messages. Built by appending: "'" + std::string(...) trips a
// false -Wrestrict of the optimiser.
std::string quoted(std::string_view word) {
    std::string out;
    out.reserve(word.size() + 2);
    out += '\'';
    out += word;
    out += '\'';
    return out;
}

// "vxfx" as the first word of the first line.
bool ourFormat(std::string_view text) {
    if (!text.starts_with(kMagic)) {
        return false;
    }
    if (text.size() == kMagic.size()) {
        return true;
    }
    // The magic must be a whole word: 'vxfx 1' and 'vxfx#' count as this format, 'vxfx2' is
    // foreign.
    const char next = text[kMagic.size()];
    return blank(next) || next == '\r' || next == '\n' || next == '#';
}

// The state of one parse. Whether emitter_ is null decides which keys are legal; data_ and error_
// belong to the caller and must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, EffectData& data, std::string& error)
        : rest_(text), data_(data), error_(error) {}

    bool run();

private:
    bool nextLine(Tokens& tokens);
    bool split(std::string_view line, Tokens& tokens);
    bool fail(const std::string& what);
    bool header(const Tokens& tokens);
    bool topLevel(const Tokens& tokens);
    bool emitterKey(const Tokens& tokens);
    bool startEmitter(const Tokens& tokens);

    bool count(const Tokens& tokens, std::size_t values);
    bool number(std::string_view token, float low, float high, float& out);
    bool integer(std::string_view token, std::int32_t low, std::int32_t high, std::int32_t& out);
    bool color(std::string_view token, std::uint32_t& out);
    bool vector(const Tokens& tokens, std::size_t first, float low, float high, glm::vec3& out);
    bool ordered(float low, float high);
    bool outside(std::string_view token, const std::string& low, const std::string& high);

    bool texture(const Tokens& tokens);
    bool blend(const Tokens& tokens);
    bool frames(const Tokens& tokens);
    bool burst(const Tokens& tokens);
    bool rate(const Tokens& tokens);
    bool life(const Tokens& tokens);
    bool position(const Tokens& tokens);
    bool velocity(const Tokens& tokens);
    bool spreadVector(const Tokens& tokens, glm::vec3& base, glm::vec3& spread);
    bool accel(const Tokens& tokens);
    bool size(const Tokens& tokens);
    bool spin(const Tokens& tokens);
    bool colors(const Tokens& tokens);
    bool flipbook(const Tokens& tokens);
    bool ring(const Tokens& tokens);

    // Ties a key word to the member function that reads its line.
    struct Key {
        std::string_view name;
        bool (Reader::*read)(const Tokens&);
    };
    static const Key keys_[];

    // The text not yet read; it shrinks by one line per nextLine.
    std::string_view rest_;
    EffectData& data_;
    std::string& error_;
    int line_ = 0;
    // First word of the current line, kept so that the value checks can name it in their messages.
    std::string_view key_;
    // Points into data_.emitters. The vector grows only while this is null, because a nested
    // emitter is refused, so the pointer never dangles.
    EmitterData* emitter_ = nullptr;
    int emitterLine_ = 0;
};

// A key allowed inside an emitter needs an entry here. Nothing tracks repeats, so the last line
// with a key wins, and a key is accepted whatever the emitter's shape.
const Reader::Key Reader::keys_[] = {
    {"texture", &Reader::texture},   {"blend", &Reader::blend},       {"frames", &Reader::frames},
    {"burst", &Reader::burst},       {"rate", &Reader::rate},         {"life", &Reader::life},
    {"position", &Reader::position}, {"velocity", &Reader::velocity}, {"accel", &Reader::accel},
    {"size", &Reader::size},         {"spin", &Reader::spin},         {"color", &Reader::colors},
    {"flipbook", &Reader::flipbook}, {"ring", &Reader::ring},
};

bool Reader::run() {
    Tokens tokens;
    if (!nextLine(tokens) || !header(tokens)) {
        return false;
    }
    // A last line without a line feed is still read: nextLine takes the whole rest and then leaves
    // it empty.
    while (!rest_.empty()) {
        if (!nextLine(tokens)) {
            return false;
        }
        // Blank lines and lines holding only a comment give no words.
        if (tokens.empty()) {
            continue;
        }
        key_ = tokens[0];
        if (!(emitter_ == nullptr ? topLevel(tokens) : emitterKey(tokens))) {
            return false;
        }
    }
    // The text ended inside an emitter, so the message names the line that opened it instead of
    // the last one.
    if (emitter_ != nullptr) {
        error_ = "the emitter of line " + std::to_string(emitterLine_) + " has no 'end'";
        return false;
    }
    return true;
}

bool Reader::nextLine(Tokens& tokens) {
    ++line_;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    // Drops the carriage return of a CR LF line end, which split would refuse as a control
    // character.
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    // Without a '#' find gives npos and the whole line stays. The cut also applies inside a word:
    // 'a#b.png' becomes 'a'.
    line = line.substr(0, line.find('#'));
    return split(line, tokens);
}

bool Reader::split(std::string_view line, Tokens& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
        const auto c = static_cast<unsigned char>(line[i]);
        if (blank(line[i])) {
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            return fail("control character in the line");
        }
        std::size_t end = i;
        // A word also ends before a control character; the next turn of the outer loop then meets
        // that character and fails.
        while (end < line.size() && !blank(line[end]) && static_cast<unsigned char>(line[end]) >= 0x20 &&
               line[end] != 0x7F) {
            ++end;
        }
        if (tokens.size() == kMaxTokens) {
            return fail("more than " + std::to_string(kMaxTokens) + " words");
        }
        tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

bool Reader::fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
}

bool Reader::header(const Tokens& tokens) {
    // A lone 'vxfx' passes ourFormat but fails here, so such a file is corrupt and not foreign.
    if (tokens.size() != 2 || tokens[0] != kMagic) {
        return fail("the first line must be 'vxfx 1'");
    }
    if (tokens[1] != "1") {
        return fail("version '" + std::string(tokens[1]) + "' is not supported (only 1)");
    }
    return true;
}

bool Reader::topLevel(const Tokens& tokens) {
    if (key_ == "loop") {
        std::int32_t loop = 0;
        if (!count(tokens, 1) || !integer(tokens[1], 0, 1, loop)) {
            return false;
        }
        data_.loop = loop == 1;
        return true;
    }
    if (key_ == "emitter") {
        return startEmitter(tokens);
    }
    if (key_ == "end") {
        return fail("'end' without an emitter");
    }
    return fail("unknown key '" + std::string(key_) + "' outside an emitter");
}

bool Reader::startEmitter(const Tokens& tokens) {
    if (!count(tokens, 1)) {
        return false;
    }
    EmitterData emitter;
    // The position of the name becomes the enum value, 'ring' at 2 for example, so the name array
    // must keep the order of EmitterShape.
    const auto named = std::find(emitterShapeNames.begin(), emitterShapeNames.end(), tokens[1]);
    if (named == emitterShapeNames.end()) {
        return fail("unknown emitter shape '" + std::string(tokens[1]) + "' (sprite, ribbon or ring)");
    }
    emitter.shape = static_cast<EmitterShape>(named - emitterShapeNames.begin());
    // Checked before the push: the 16th emitter is taken and the 17th refused.
    if (data_.emitters.size() == limits::emitters) {
        return fail("more than " + std::to_string(limits::emitters) + " emitters");
    }
    data_.emitters.push_back(emitter);
    emitter_ = &data_.emitters.back();
    emitterLine_ = line_;
    return true;
}

bool Reader::emitterKey(const Tokens& tokens) {
    if (key_ == "end") {
        emitter_ = nullptr;
        return count(tokens, 0);
    }
    if (key_ == "emitter") {
        return fail("an emitter inside the emitter of line " + std::to_string(emitterLine_));
    }
    for (const Key& key : keys_) {
        if (key.name == key_) {
            return (this->*key.read)(tokens);
        }
    }
    return fail("unknown key '" + std::string(key_) + "'");
}

// ---- values

bool Reader::count(const Tokens& tokens, std::size_t values) {
    // The key itself is one of the words, so 'frames 0 60' has three words for two values.
    // Handlers call this before they index tokens, which keeps those accesses in bounds.
    if (tokens.size() != values + 1) {
        return fail(quoted(key_) + " takes " + std::to_string(values) + " values");
    }
    return true;
}

// Reads a float independently of the locale and writes out only on success.
bool Reader::number(std::string_view token, float low, float high, float& out) {
    float value = 0.0f;
    const auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The end check refuses trailing text such as '12px', and isfinite refuses 'inf' and 'nan',
    // which from_chars accepts. An overflowing value is also reported as not a number.
    if (problem != std::errc{} || end != token.data() + token.size() || !std::isfinite(value)) {
        return fail(quoted(token) + " is not a number");
    }
    if (value < low || value > high) {
        return outside(token, shortText(low), shortText(high));
    }
    out = value;
    return true;
}

bool Reader::integer(std::string_view token, std::int32_t low, std::int32_t high, std::int32_t& out) {
    std::int32_t value = 0;
    const auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), value);
    // '1.5' stops at the point and is refused here, as is a value too large for 32 bits.
    if (problem != std::errc{} || end != token.data() + token.size()) {
        return fail(quoted(token) + " is not a whole number");
    }
    if (value < low || value > high) {
        return outside(token, std::to_string(low), std::to_string(high));
    }
    out = value;
    return true;
}

bool Reader::color(std::string_view token, std::uint32_t& out) {
    const bool hex =
        token.size() == 8 && token.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    if (!hex) {
        return fail(quoted(token) + " is not an ARGB colour of 8 hexadecimal digits");
    }
    // Cannot fail, so the result is not checked: eight hexadecimal digits fit 32 bits exactly.
    // '80FF0000' gives alpha 0x80 and full red.
    std::from_chars(token.data(), token.data() + token.size(), out, 16);
    return true;
}

// Reads three words from index first on; the caller has already made sure they exist. A failure
// can leave earlier axes written, which does no harm because parse discards the data.
bool Reader::vector(const Tokens& tokens, std::size_t first, float low, float high, glm::vec3& out) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!number(tokens[first + axis], low, high, out[axis])) {
            return false;
        }
    }
    return true;
}

bool Reader::outside(std::string_view token, const std::string& low, const std::string& high) {
    return fail(quoted(key_) + " value " + std::string(token) + " is outside " + low + " .. " + high);
}

bool Reader::ordered(float low, float high) {
    // Equal values pass, which gives a range of a single value.
    if (low > high) {
        return fail(quoted(key_) + " needs its first value not above its second");
    }
    return true;
}

// ---- emitter keys

bool Reader::texture(const Tokens& tokens) {
    if (!count(tokens, 1)) {
        return false;
    }
    // The limit counts UTF-8 bytes, not characters. A name cannot hold a blank, since split would
    // make two words of it.
    if (tokens[1].size() > limits::textureName) {
        return fail("texture name longer than " + std::to_string(limits::textureName) + " bytes");
    }
    emitter_->texture = std::string(tokens[1]);
    return true;
}

bool Reader::blend(const Tokens& tokens) {
    return count(tokens, 1) && integer(tokens[1], 0, 3, emitter_->blend);
}

bool Reader::frames(const Tokens& tokens) {
    EmitterData& e = *emitter_;
    if (!count(tokens, 2) || !integer(tokens[1], 0, limits::frame, e.firstFrame) ||
        !integer(tokens[2], -1, limits::frame, e.lastFrame)) {
        return false;
    }
    // A last frame of -1 skips this check, as the window then stays open. Equal frames, as in
    // 'frames 30 30', are allowed.
    if (e.lastFrame >= 0 && e.lastFrame < e.firstFrame) {
        return fail("'frames' ends before it starts");
    }
    return true;
}

bool Reader::burst(const Tokens& tokens) {
    return count(tokens, 1) && integer(tokens[1], 0, limits::burst, emitter_->burst);
}

bool Reader::rate(const Tokens& tokens) {
    return count(tokens, 1) && number(tokens[1], 0.0f, limits::rate, emitter_->rate);
}

bool Reader::life(const Tokens& tokens) {
    EmitterData& e = *emitter_;
    // The && chain matters: the count comes before the words are indexed, and the order is
    // compared only after both values were read.
    return count(tokens, 2) && number(tokens[1], 1.0f, limits::life, e.lifeMin) &&
           number(tokens[2], 1.0f, limits::life, e.lifeMax) && ordered(e.lifeMin, e.lifeMax);
}

bool Reader::spreadVector(const Tokens& tokens, glm::vec3& base, glm::vec3& spread) {
    // Four words are the key and x y z. Eight add 'spread' at index 4 and its three values from
    // index 5.
    const bool plain = tokens.size() == 4;
    const bool spreadGiven = tokens.size() == 8 && tokens[4] == "spread";
    if (!plain && !spreadGiven) {
        return fail(quoted(key_) + " takes x y z, optionally followed by 'spread' x y z");
    }
    // Cleared first, so a repeated key without 'spread' does not keep the spread of the earlier
    // line.
    spread = glm::vec3(0.0f);
    return vector(tokens, 1, -limits::coordinate, limits::coordinate, base) &&
           (plain || vector(tokens, 5, 0.0f, limits::coordinate, spread));
}

bool Reader::position(const Tokens& tokens) {
    return spreadVector(tokens, emitter_->position, emitter_->positionSpread);
}

bool Reader::velocity(const Tokens& tokens) {
    return spreadVector(tokens, emitter_->velocity, emitter_->velocitySpread);
}

bool Reader::accel(const Tokens& tokens) {
    return count(tokens, 3) &&
           vector(tokens, 1, -limits::coordinate, limits::coordinate, emitter_->acceleration);
}

bool Reader::size(const Tokens& tokens) {
    return count(tokens, 2) && number(tokens[1], 0.0f, limits::size, emitter_->sizeStart) &&
           number(tokens[2], 0.0f, limits::size, emitter_->sizeEnd);
}

bool Reader::spin(const Tokens& tokens) {
    EmitterData& e = *emitter_;
    return count(tokens, 2) && number(tokens[1], -limits::spin, limits::spin, e.spinMin) &&
           number(tokens[2], -limits::spin, limits::spin, e.spinMax) && ordered(e.spinMin, e.spinMax);
}

bool Reader::colors(const Tokens& tokens) {
    return count(tokens, 2) && color(tokens[1], emitter_->colorStart) && color(tokens[2], emitter_->colorEnd);
}

bool Reader::flipbook(const Tokens& tokens) {
    EmitterData& e = *emitter_;
    // Columns, rows and frames per cell all start at 1, so none of them can be zero.
    return count(tokens, 3) && integer(tokens[1], 1, limits::flipbookSide, e.columns) &&
           integer(tokens[2], 1, limits::flipbookSide, e.rows) &&
           integer(tokens[3], 1, limits::framesPerCell, e.framesPerCell);
}

bool Reader::ring(const Tokens& tokens) {
    // Three segments are the fewest that enclose an area.
    return count(tokens, 2) && integer(tokens[1], 3, limits::ringSegments, emitter_->ringSegments) &&
           number(tokens[2], 0.0f, 1.0f, emitter_->ringInner);
}

} // namespace

// Sorts the bytes into foreign, corrupt or parsed and always assigns data: the placeholder, an
// empty effect or the full result. error is empty unless the status is corrupt.
ParseStatus EffectParser::parse(std::span<const std::uint8_t> bytes, EffectData& data, std::string& error) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kBom)) {
        text.remove_prefix(kBom.size());
    }
    error.clear();
    // Comes before the size check, so a large file in another format gets the placeholder instead
    // of an error. Empty input also ends up here.
    if (!ourFormat(text)) {
        data = placeholder();
        return ParseStatus::foreign;
    }
    data = EffectData{};
    // The size includes a byte order mark; exactly 65536 bytes still pass.
    if (bytes.size() > limits::fileBytes) {
        error = "the file is larger than " + std::to_string(limits::fileBytes) + " bytes";
        return ParseStatus::corrupt;
    }
    if (!Reader(text, data, error).run()) {
        // Throws away the emitters read before the error, so no half-read effect gets out.
        data = EffectData{};
        return ParseStatus::corrupt;
    }
    return ParseStatus::parsed;
}

// Returns false for a missing or corrupt file with the path in error; a foreign file counts as
// loaded, with the placeholder as its data.
bool EffectParser::load(EffectLoader* loader, const char16_t* path, EffectData& data, std::string& error) {
    void* bytes = nullptr;
    std::int32_t size = 0;
    if (loader == nullptr || !loader->load(path, bytes, size)) {
        error = "there is no effect file " + toUtf8(path);
        return false;
    }
    // Null bytes or a negative size count as empty input, which parse answers with the
    // placeholder.
    const std::size_t length = bytes == nullptr ? 0 : static_cast<std::size_t>(std::max(size, 0));
    const ParseStatus status = parse({static_cast<const std::uint8_t*>(bytes), length}, data, error);
    // Given back before the status is looked at, so both outcomes release the bytes. This is
    // possible because data and error hold copies, not views.
    loader->unload(bytes, size);
    if (status == ParseStatus::corrupt) {
        error = toUtf8(path) + ", " + error;
        return false;
    }
    return true;
}

// Builds one untextured sprite emitter with a single burst of 8 particles; rate stays at 0. They
// live 10 to 16 frames, grow from 12 to 28 and fade from alpha 0xC0 to 0.
EffectData EffectParser::placeholder() {
    EmitterData puff;
    puff.blend = 1;
    puff.burst = 8;
    puff.lifeMin = 10.0f;
    puff.lifeMax = 16.0f;
    puff.positionSpread = glm::vec3(4.0f, 4.0f, 0.0f);
    puff.velocitySpread = glm::vec3(2.0f, 2.0f, 0.0f);
    puff.sizeStart = 12.0f;
    puff.sizeEnd = 28.0f;
    puff.colorStart = 0xC0FFFFFFu;
    puff.colorEnd = 0x00FFFFFFu;
    EffectData data;
    data.emitters.push_back(puff);
    return data;
}

} // namespace platform::fx
