#pragma once
// The character portraits of an event scene: each slides toward a target position, fades toward a
// target brightness (half of it while out of focus) and turns like a card when mirrored. The
// manager reaches them by name for the script's commands.
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

class EventCharacterData {
public:
    // The picture at imageIndex; empty when the index is outside the list (or the list is empty).
    vx::SharedPtr<vx::game::Image> getImage() const;
    void updateBrightness();
    // The card turn toward scaleTarget, 20 per frame.
    void updateScale();
    void updatePosition();
    // One frame of all three.
    void step();
    // Greyed by its brightness, stretched between the card-turn edges.
    void draw(vx::game::Graphics2D& graphics) const;
    // The left and right edges of a picture w wide at the current scale.
    float leftEdge(float width) const;
    float rightEdge(float width) const;

    std::vector<vx::SharedPtr<vx::game::Image>> images;
    float x = 0.0f;
    float y = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    std::int32_t imageIndex = 0;
    std::int32_t brightness = 0; // 0 invisible .. 100 full
    std::int32_t brightnessTarget = 0;
    std::int32_t brightnessStep = 5;
    std::int32_t moveStep = 5; // pixels per frame and axis
    bool focused = false;
    bool flipped = false;
    std::int32_t scale = 100; // -100 mirrored .. 100 normal
    std::int32_t scaleTarget = 100;
};

using EventCharacterMap = std::map<vx::WString, vx::SharedPtr<EventCharacterData>, std::less<>>;

// The script's portrait operations. A name not in the map changes nothing.
class EventManager {
public:
    explicit EventManager(vx::SharedPtr<EventCharacterMap> characters) : characters_(std::move(characters)) {}

    void setPosition(std::u16string_view name, std::int32_t x, std::int32_t y);
    void moveTo(std::u16string_view name, std::int32_t x, std::int32_t y);
    void show(std::u16string_view name);
    void hide(std::u16string_view name);
    void focus(std::u16string_view name, bool keepOthers);
    void setImage(std::u16string_view name, std::int32_t index);
    // A negative step is taken as 0: the slide would otherwise run away from its target.
    void setMoveSpeed(std::u16string_view name, std::int32_t step);
    void setFlip(std::u16string_view name, bool mirrored);

private:
    EventCharacterData* find(std::u16string_view name) const;

    vx::SharedPtr<EventCharacterMap> characters_;
};

// The seven portraits in draw order, sera, saki and mill with their pictures; the slots of the
// resource set each one shows.
inline constexpr std::u16string_view portraitNames[] = {u"sera",   u"saki", u"mill",    u"rive",
                                                        u"shante", u"luna", u"euphoria"};
struct PortraitSlots {
    std::int32_t first;
    std::int32_t count;
};
inline constexpr PortraitSlots portraitSlots[] = {{1, 11}, {12, 11}, {23, 11}, {0, 0},
                                                  {0, 0},  {0, 0},   {0, 0}};

} // namespace tesk
