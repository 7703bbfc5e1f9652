/*
 * Turns key presses into cursor moves and a stage change on a map of three places. update waits
 * out the input delay, then either runs the leave countdown or passes the keys to moveWorldCursor,
 * which works on plain values without touching the panel. A positive countdown is also the leaving
 * state: no key is read while it lasts. The tables and icons_ share one index, so their orders
 * must agree.
 */
#include "game/ui/WorldMapPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "game/front/FrontEndSound.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"

namespace tesk {
namespace {

struct Destination {
    std::int32_t x;
    std::int32_t y;
    std::int32_t openFlag; // -1: always open
    std::int32_t doneFlag; // the frame is red until this flag; -1: never red
};

// Place 1 is always open and stays red until flag 1; that same flag opens place 2, which stays red
// until flag 3. The progress set has four bits, so 3 is the highest flag usable here.
constexpr Destination destinations[] = {{400, 300, -1, -1}, {600, 320, -1, 1}, {450, 450, 1, 3}};

// Per cursor: the first key tested and where it leads, then the second.
struct KeyRow {
    bool WorldMapKeys::*first;
    std::int32_t firstTo;
    bool WorldMapKeys::*second;
    std::int32_t secondTo;
};

// Row n serves cursor n. From place 2, up leads to 0 and right to 1; left and down do nothing
// there.
constexpr KeyRow keyRows[] = {
    {&WorldMapKeys::right, 1, &WorldMapKeys::down, 2},
    {&WorldMapKeys::left, 0, &WorldMapKeys::down, 2},
    {&WorldMapKeys::up, 0, &WorldMapKeys::right, 1},
};

vx::SharedPtr<vx::game::Image> image(const char16_t* name) {
    return vx::makeShared<vx::game::FileImage>(name);
}

} // namespace

bool isWorldDestinationOpen(std::int32_t index, const std::bitset<4>& flags) {
    const std::int32_t flag = destinations[index].openFlag;
    // The -1 test must come first: cast to size_t it would be a huge position, and test would
    // throw.
    return flag == -1 || flags.test(static_cast<std::size_t>(flag));
}

WorldMapMove moveWorldCursor(std::int32_t cursor, const WorldMapKeys& keys, const std::bitset<4>& flags) {
    const KeyRow& row = keyRows[cursor];
    // A pressed first key ends the matter even when its place is closed: the second key and Decide
    // are then ignored for this frame.
    if (keys.*row.first) {
        const bool open = isWorldDestinationOpen(row.firstTo, flags);
        return {open ? row.firstTo : cursor, open, false};
    }
    if (keys.*row.second) {
        const bool open = isWorldDestinationOpen(row.secondTo, flags);
        return {open ? row.secondTo : cursor, open, false};
    }
    return {cursor, false, keys.decide};
}

WorldMapPanel::WorldMapPanel(GameScene& scene)
    : scene_(scene), worldImage_(image(u"data/system_graphic/world.png")),
      blueFrame_(image(u"data/system_graphic/world_blue_frame.png")),
      redFrame_(image(u"data/system_graphic/world_red_frame.png")),
      icons_{image(u"data/system_graphic/world_kyoten.png"), image(u"data/system_graphic/world_wood.png"),
             image(u"data/system_graphic/world_cave.png")} {}

bool WorldMapPanel::isDestinationOpen(std::int32_t index) const {
    return isWorldDestinationOpen(index, scene_.progressFlags);
}

void WorldMapPanel::update() {
    // The first 19 updates stop here and the 20th reads keys. The count goes on rising, since
    // brightness takes the fade-in from it.
    if (++frameCounter_ < inputDelay) {
        return;
    }
    if (countdown_ >= 1) {
        if (--countdown_ == 0) {
            scene_.changeStage(chosenDestination_);
            close();
        }
        return;
    }
    const UIKeyManager& k = UIKeyManager::instance();
    const WorldMapKeys keys{k.isPressed(UIKey::Left), k.isPressed(UIKey::Right), k.isPressed(UIKey::Up),
                            k.isPressed(UIKey::Down), k.isPressed(UIKey::Decide)};
    const WorldMapMove move = moveWorldCursor(cursor_, keys, scene_.progressFlags);
    if (move.moved) {
        cursor_ = move.cursor;
        playMenuSound(MenuSound::cursor);
    }
    if (move.chosen) {
        playMenuSound(MenuSound::enter);
    }
    // Cancel wins over a choice in the same frame and travels to the base.
    if (k.isPressed(UIKey::Cancel)) {
        playMenuSound(MenuSound::cancel);
        chosenDestination_ = 0;
        countdown_ = leaveFrames;
    } else if (move.chosen) {
        chosenDestination_ = cursor_;
        countdown_ = leaveFrames;
    }
}

std::int32_t WorldMapPanel::brightness() const {
    if (frameCounter_ < fadeInFrames) {
        return frameCounter_ * 255 / fadeInFrames;
    }
    if (countdown_ >= 1) {
        // Multiplying before dividing keeps the integer steps: a countdown of 20 gives 242, and 1
        // gives 0, so the level reaches black before the stage changes.
        return (countdown_ * 255 - 255) / leaveFrames;
    }
    return 255;
}

void WorldMapPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    tint.grey(brightness());
    graphics.drawImage(worldImage_, false, 0.0f, 0.0f);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(icons_.size()); ++i) {
        // A closed place gets neither icon nor frame.
        if (!isDestinationOpen(i)) {
            continue;
        }
        const Destination& d = destinations[i];
        drawCentred(graphics, icons_[static_cast<std::size_t>(i)], d.x, d.y);
        if (i == cursor_) {
            const bool red =
                d.doneFlag >= 0 && !scene_.progressFlags.test(static_cast<std::size_t>(d.doneFlag));
            drawCentred(graphics, red ? redFrame_ : blueFrame_, d.x, d.y);
        }
    }
}

} // namespace tesk
