/*
 * Turns a damage amount into decimal digits once, then moves and draws them as a short-lived scene
 * object. The constructor fixes the digits, step() advances age and position, and the drawing
 * helpers derive size and opacity from age and amount alone, so they hold no state of their own.
 * The digit textures are shared by all damage numbers and built on the first draw.
 */
#include "game/scene/DamageEffect.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FontManager.h"
#include "engine/game/StringImage.h"
#include "game/scene/GameScene.h"
#include "game/scene/SpriteDrawing.h"

#include <algorithm>
#include <array>

namespace tesk {

namespace {

struct DigitImages {
    std::array<vx::SharedPtr<vx::game::StringImage>, 10> white;
    std::array<vx::SharedPtr<vx::game::StringImage>, 10> black;
};

// Made on the first draw; as a function-local static it goes at exit before the texture and font
// singletons it was made from.
const DigitImages& digitImages() {
    static const DigitImages images = [] {
        vx::game::Font* font = vx::game::detail::FontManager::instance().getFont(u"ＭＳ 明朝", 40, 0, 0);
        DigitImages made;
        for (std::size_t i = 0; i < 10; ++i) {
            // Adding i to the character zero gives the digit's text, so the array index equals the
            // digit's value.
            const vx::WString digit(1, static_cast<char16_t>(u'0' + i));
            made.white[i] = vx::makeShared<vx::game::StringImage>(digit, font, vx::game::Color(0xFFFFFFFF));
            made.black[i] = vx::makeShared<vx::game::StringImage>(digit, font, vx::game::Color(0xFF000000));
        }
        return made;
    }();
    return images;
}

// A digit quad with its top edge shifted right by slant: bottom-left, bottom-right, top-left,
// top-right.
std::array<vx::game::Vertex3D, 4> slantedQuad(float left, float bottom, float width, float height,
                                              float slant, float z, std::uint32_t colour) {
    std::array<vx::game::Vertex3D, 4> quad{};
    quad[0] = {.x = left, .y = bottom, .z = z, .color = colour, .u = 0.0f, .v = 1.0f};
    quad[1] = {.x = left + width, .y = bottom, .z = z, .color = colour, .u = 1.0f, .v = 1.0f};
    quad[2] = {.x = left + slant, .y = bottom + height, .z = z, .color = colour, .u = 0.0f, .v = 0.0f};
    quad[3] = {
        .x = left + width + slant, .y = bottom + height, .z = z, .color = colour, .u = 1.0f, .v = 0.0f};
    return quad;
}

// Slant and shadow offset are fixed distances that do not grow with the digits.
constexpr float digitSlant = 8.0f;
constexpr float shadowShift = 3.0f;

} // namespace

DamageEffect::DamageEffect(GameScene& scene, std::int32_t amount, float x, float y, float z,
                           std::uint32_t colour, std::int32_t layer)
    : GameObject(scene, layer), amount(std::max(amount, 0)), x(x), y(y + 48.0f), z(z), colour(colour) {
    std::int32_t rest = this->amount;
    // The do loop runs at least once, so 0 still yields one digit. 305 is stored as 5, 0, 3. Ten
    // places are enough for the largest 32-bit amount, 2147483647.
    do {
        digits[static_cast<std::size_t>(digitCount++)] = rest % 10;
        rest /= 10;
    } while (rest > 0 && digitCount < static_cast<std::int32_t>(digits.size()));
}

void DamageEffect::step() {
    ++age;
    // The random scatter is applied once, on the first step, so numbers created at one point do
    // not all overlap.
    if (age == 1) {
        x += 48.0f * scene->randomFloat() - 24.0f;
        y += 48.0f * scene->randomFloat() - 24.0f;
    }
    // The speed falls linearly: y gains about 3.87 at age 1 and nothing at age 30, a rise of 58 in
    // total. From age 32 on it sinks about 0.27 per step.
    const std::int32_t c = 30 - age;
    y += static_cast<float>(std::max(c, -2)) * 0.13333334f;
    x += static_cast<float>(std::max(c, -1)) * 0.041666668f;
    if (age >= lifeFrames) {
        alive = false;
    }
}

float DamageEffect::popFactor() const {
    // Gives 3 at age 1, 2 at age 2 and 1 from age 3 on, so the number starts large and snaps to
    // size.
    return static_cast<float>(std::max(4 - age, 1));
}

float DamageEffect::digitScale() const {
    // An amount of 0 gives 0.5, 100 gives 1.0, and 200 or more stays at 1.5.
    return std::min(static_cast<float>(amount) * 0.005f + 0.5f, 1.5f);
}

std::uint32_t DamageEffect::fadedColour() const {
    // Full opacity lasts through age 30. At age 45 the share is 30 of 60, which turns alpha 255
    // into 127, and at age 60 it is 0.
    const std::int32_t share = std::min(120 - 2 * age, 60);
    const std::uint32_t alpha = share <= 0 ? 0u : (colour >> 24) * static_cast<std::uint32_t>(share) / 60u;
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

void DamageEffect::draw(vx::game::Graphics3D& graphics) {
    const DigitImages& images = digitImages();
    const float e = popFactor() * 20.0f * digitScale();
    const float f = popFactor() * 41.761227f * digitScale();
    const std::uint32_t faded = fadedColour();
    const float bottom = y - f / 2.0f;
    for (std::int32_t i = 0; i < digitCount; ++i) {
        // Digit 0 is the units digit and goes rightmost. With three digits the left edges are
        // 0.5e, -0.5e and -1.5e from x, which centres the row.
        const float left = (static_cast<float>(digitCount) * 0.5f - static_cast<float>(i) - 1.0f) * e + x;
        const auto digit = static_cast<std::size_t>(digits[static_cast<std::size_t>(i)]);
        const auto shadow =
            slantedQuad(left + shadowShift, bottom - shadowShift, e, f, digitSlant, z - 4.0f, faded);
        drawImageStrip3D(*images.black[digit], graphics, shadow);
        const auto face = slantedQuad(left, bottom, e, f, digitSlant, z - 5.0f, faded);
        drawImageStrip3D(*images.white[digit], graphics, face);
    }
}

} // namespace tesk
