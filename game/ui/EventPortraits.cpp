/*
 * Moves, fades and turns dialogue portraits gradually towards target values. EventManager finds a
 * portrait by name and sets its targets or settings, step brings brightness, scale and position
 * nearer on each call, and draw shows the values as they stand. A command for an unknown name
 * changes nothing.
 */
#include "game/ui/EventPortraits.h"

#include "engine/game/Graphics2D.h"
#include "engine/game/Image.h"
#include "game/scene/ScreenDrawing.h"

#include <algorithm>
#include <cmath>

namespace tesk {
namespace {

// pi / 200 as the float the card turn has always used.
constexpr float cardTurnFactor = 0.015707964f;

// value moved by step toward target, landing on it.
float approach(float value, float target, float step) {
    if (value < target) {
        // 95 toward 100 by 8 gives 100 instead of 103.
        return std::min(value + step, target);
    }
    if (value > target) {
        return std::max(value - step, target);
    }
    return value;
}

// Unlike approach it does not stop at the target, so the distance should be a multiple of step;
// otherwise the value swings around the target.
std::int32_t stepToward(std::int32_t value, std::int32_t target, std::int32_t step) {
    if (value < target) {
        return value + step;
    }
    if (value > target) {
        return value - step;
    }
    return value;
}

} // namespace

// An index outside images gives an empty pointer, for which draw shows nothing, so setImage can
// store its index unchecked.
vx::SharedPtr<vx::game::Image> EventCharacterData::getImage() const {
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= images.size()) {
        return {};
    }
    return images[static_cast<std::size_t>(imageIndex)];
}

void EventCharacterData::updateBrightness() {
    // Without focus a shown portrait goes to half, 100 / 2 = 50. A hidden one has the target 0
    // either way.
    const std::int32_t target = focused ? brightnessTarget : brightnessTarget / 2;
    brightness = std::clamp(stepToward(brightness, target, brightnessStep), 0, 100);
}

void EventCharacterData::updateScale() {
    // setFlip's targets are 100 and -100, so steps of 20 land on them exactly and a full turn
    // takes 10 calls.
    scale = stepToward(scale, scaleTarget, 20);
}

void EventCharacterData::updatePosition() {
    const auto step = static_cast<float>(moveStep);
    x = approach(x, targetX, step);
    y = approach(y, targetY, step);
}

void EventCharacterData::step() {
    updateBrightness();
    updateScale();
    updatePosition();
}

// Makes the card turn together with rightEdge. At scale 100 the edges lie at x and x + width, at 0
// both meet at x + width / 2, and at -100 they have changed places, which mirrors the picture.
float EventCharacterData::leftEdge(float width) const {
    return x + (1.0f - std::cos(static_cast<float>(100 - scale) * cardTurnFactor)) * width / 2.0f;
}

float EventCharacterData::rightEdge(float width) const {
    return x + (1.0f - std::cos(static_cast<float>(scale + 100) * cardTurnFactor)) * width / 2.0f;
}

void EventCharacterData::draw(vx::game::Graphics2D& graphics) const {
    const vx::SharedPtr<vx::game::Image> image = getImage();
    if (brightness <= 0 || !image) {
        return;
    }
    ScopedTint tint(graphics);
    // Brightness 50 gives a grey of 127.
    tint.grey(brightness * 255 / 100);
    const vx::game::ImageSize size = image->getSize();
    const auto width = static_cast<float>(size.width);
    image->drawStretched(graphics, leftEdge(width), y, rightEdge(width), y + static_cast<float>(size.height));
}

// The pointer is borrowed from the map's shared pointer, and is null for an unknown name.
EventCharacterData* EventManager::find(std::u16string_view name) const {
    const auto found = characters_->find(name);
    return found == characters_->end() ? nullptr : found->second.get();
}

void EventManager::setPosition(std::u16string_view name, std::int32_t x, std::int32_t y) {
    if (EventCharacterData* c = find(name)) {
        // Position and target are set together; otherwise the next step would pull the portrait
        // back towards its old target.
        c->x = c->targetX = static_cast<float>(x);
        c->y = c->targetY = static_cast<float>(y);
    }
}

void EventManager::moveTo(std::u16string_view name, std::int32_t x, std::int32_t y) {
    if (EventCharacterData* c = find(name)) {
        c->targetX = static_cast<float>(x);
        c->targetY = static_cast<float>(y);
    }
}

void EventManager::show(std::u16string_view name) {
    if (EventCharacterData* c = find(name)) {
        c->brightnessTarget = 100;
    }
}

void EventManager::hide(std::u16string_view name) {
    if (EventCharacterData* c = find(name)) {
        c->brightnessTarget = 0;
    }
}

void EventManager::focus(std::u16string_view name, bool keepOthers) {
    EventCharacterData* c = find(name);
    // Leaving before the loop keeps the others' focus when the name is unknown.
    if (!c) {
        return;
    }
    c->brightnessTarget = 100;
    if (!keepOthers) {
        for (auto& [key, other] : *characters_) {
            other->focused = false;
        }
    }
    // Set after the loop, which clears this portrait's flag as well.
    c->focused = true;
}

void EventManager::setImage(std::u16string_view name, std::int32_t index) {
    if (EventCharacterData* c = find(name)) {
        c->imageIndex = index;
    }
}

void EventManager::setMoveSpeed(std::u16string_view name, std::int32_t step) {
    if (EventCharacterData* c = find(name)) {
        // A negative step would drive approach away from the target; 0 leaves the portrait where
        // it is.
        c->moveStep = std::max(step, 0);
    }
}

void EventManager::setFlip(std::u16string_view name, bool mirrored) {
    if (EventCharacterData* c = find(name)) {
        c->flipped = mirrored;
        // Sets the target alone, so the turn plays out over the following steps.
        c->scaleTarget = mirrored ? -100 : 100;
    }
}

} // namespace tesk
