/*
 * Plays a dialogue scene as a state machine stepped by update. While the script lasts, update
 * handles the fade, portraits, black-out, page turns and typing clicks in that order, and openPage
 * takes the next page off unread_, runs its commands into state_ and the portraits, and makes the
 * text images. When nothing is unread, fadeTarget_ becomes -1; once fade_ arrives there,
 * runEndSequence counts down and closeScene acts on the values the commands left in state_.
 * Drawing reads this state and changes none of it.
 */
#include "game/ui/EventPanel.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "engine/game/Window.h"
#include "game/front/UIKeyManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"
#include "game/scene/Stage.h"
#include "game/ui/DarkPanel.h"

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

namespace tesk {
namespace {

constexpr float glyphPitch = 20.0f;
constexpr float linePitch = 30.0f;

// Looked up on first use and shared by all panels after that.
vx::game::Font* glyphFont() {
    static vx::game::Font* font =
        vx::game::detail::FontManager::instance().getFont(u"ＭＳ ゴシック", 20, 0, 0);
    return font;
}

vx::SharedPtr<vx::game::Image> fileImage(const char16_t* name) {
    return vx::makeShared<vx::game::FileImage>(name);
}

void pushPanel(const vx::SharedPtr<vx::game::Panel>& panel) {
    vx::game::Window::instance().addChild(panel);
}

// The second line starts one glyph further left than the others.
float lineLeft(std::size_t line) {
    return line == 1 ? 90.0f : 110.0f;
}

// A free function, because the delegating constructor needs the text before any member exists.
vx::WString loadScript(std::int32_t eventNo) {
    vx::ArcInStream stream(eventScriptName(eventNo));
    return EventPanel::readScriptText(stream);
}

} // namespace

EventPanel::EventPanel(std::int32_t eventNo, GameScene& scene)
    : EventPanel(eventNo, scene, loadScript(eventNo)) {}

EventPanel::EventPanel(std::int32_t eventNo, GameScene& scene, vx::WString script)
    : scene_(scene), eventNo_(eventNo), frameImage_(fileImage(u"data/system_graphic/event_frame.png")),
      whiteImage_(fileImage(u"data/event/white.png")), blackImage_(fileImage(u"data/event/black.png")),
      characterMap_(vx::makeShared<CharacterMap>()) {
    for (std::size_t i = 0; i < portraits_.size(); ++i) {
        auto portrait = vx::makeShared<CharacterData>();
        const PortraitSlots slots = portraitSlots[i];
        for (std::int32_t k = 0; k < slots.count; ++k) {
            portrait->images.push_back(resources_.getImage(slots.first + k));
        }
        // The array, characterMap_ and the manager's copy of the map point to the same objects, so
        // a command that changes a portrait by name changes the one that is stepped and drawn.
        portraits_[i] = portrait;
        (*characterMap_)[vx::WString(portraitNames[i])] = portrait;
    }
    eventManager_ = vx::makeShared<EventManager>(vx::makeShared<CharacterMap>(*characterMap_));
    script_ = std::move(script);
    // A view into script_, so it is taken after the move, and script_ must not change from here
    // on.
    unread_ = script_;
}

vx::WString EventPanel::readScriptText(vx::ArcInStream& stream) {
    const std::uint32_t position = stream.tell();
    // Sized for what remains behind the position, or 0 at or past the end; the resize then cuts it
    // to the count that read returned.
    std::vector<std::uint8_t> bytes(stream.size() > position ? stream.size() - position : 0);
    bytes.resize(stream.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return decodeScriptText(bytes);
}

void EventPanel::executeCommand(const ScriptCommand& command) {
    for (std::int32_t value : command.values) {
        std::cout << value << '\n';
    }
    EventCommandContext context{*eventManager_, [this](std::int32_t sound) { playSE(sound, 1.0f, 0.0f); },
                                [](std::int32_t stageId) { return Stage::canCreate(stageId); }, eventNo_};
    executeScriptCommand(command, state_, context);
}

std::int32_t EventPanel::countPageGlyphs() const {
    std::size_t count = 0;
    for (const auto& line : page_) {
        count += line.size();
    }
    return static_cast<std::int32_t>(count);
}

vx::SharedPtr<vx::game::SoundPlayer> EventPanel::playSE(std::int32_t sound, float volume, float pan) {
    return resources_.play(sound, volume, pan);
}

void EventPanel::update() {
    if (closed_) {
        return;
    }
    // Counted before runEndSequence looks at it, so the scene closes in the 30th update after the
    // count was set to 30.
    if (endCountdown_ > 0) {
        --endCountdown_;
    }
    // Stands before the isActive() test, so the ending goes on while another panel, such as the
    // DarkPanel it adds, is in front.
    if (fade_ == -1) {
        runEndSequence();
    } else {
        scene_.hidden = true;
    }
    if (closed_ || !isActive()) {
        return;
    }
    ++revealCounter_;
    ++frameCounter_;
    if (fade_ < fadeTarget_) {
        fade_ += fadeStep;
    } else if (fade_ > fadeTarget_) {
        fade_ -= fadeStep;
    }
    // Steps of 6 overshoot both ends and are caught here: 96 + 6 becomes 100 and 4 - 6 becomes -1,
    // so a full fade takes 17 updates either way.
    fade_ = std::clamp(fade_, -1, 100);
    if (fade_ == -1) {
        return;
    }
    const std::int32_t blackout = state_.blackoutTimer;
    // Portraits move in normal play and during the fully black middle of a black-out, and stand
    // still in its first and last 60 counts.
    if (blackout == 0 || (blackout >= 61 && blackout <= 120)) {
        stepPortraits();
    }
    if (state_.blackoutTimer > 0) {
        --state_.blackoutTimer;
        // -1 hides the text. The first update after the black-out raises it to 0, so the reveal
        // begins with the first glyph. The return also holds back page turns and the flash.
        revealCounter_ = -1;
        return;
    }
    if (pageTurnWanted()) {
        if (unread_.empty()) {
            fadeTarget_ = -1;
            return;
        }
        openPage();
    }
    // Clicks on the same counts at which drawText shows a new glyph: a page of 5 glyphs clicks at
    // 0, 2, 4, 6 and 8.
    if (revealCounter_ % revealInterval == 0 && revealCounter_ < countPageGlyphs() * revealInterval) {
        playSE(EventSE::typing, 0.5f, 0.0f);
    }
    if (state_.flashTimer > 0) {
        --state_.flashTimer;
    }
}

// endCountdown_ is still -1 on the first call, which starts the count. The calls between that and
// 0 do nothing.
void EventPanel::runEndSequence() {
    if (endCountdown_ == -1) {
        endCountdown_ = endFrames;
        pushPanel(vx::makeShared<DarkPanel>(scene_, 40, 30, 0));
    } else if (endCountdown_ == 0) {
        closeScene();
    }
}

void EventPanel::closeScene() {
    close();
    // Makes update return at once from now on, so the end is carried out a single time.
    closed_ = true;
    // A stage change wins over the heroine's move.
    if (state_.nextStage >= 0) {
        scene_.changeStage(state_.nextStage);
    } else if (state_.moveHeroine) {
        moveHeroine();
    }
    if (state_.nextEvent >= 0) {
        pushPanel(vx::makeShared<EventPanel>(state_.nextEvent, scene_));
    }
    pushPanel(vx::makeShared<DarkPanel>(scene_, 90, 0, 30));
    // A next event hides the scene again in its own first update.
    scene_.hidden = false;
}

// A layer the stage has is applied as a stage change does it: the scene's active layer, both
// heroines, their depth. Any other layer is ignored.
void EventPanel::moveHeroine() {
    const vx::SharedPtr<PlayerCharacter> player = scene_.getPlayer();
    // Set before the layer test, so the new position holds even when the layer is ignored. The
    // partner gets the layer and depth but not the position.
    player->x = state_.moveX;
    player->y = state_.moveY;
    const std::int32_t layer = state_.moveLayer;
    const vx::SharedPtr<Stage> stage = scene_.getStage();
    if (layer < 0 || layer >= stage->getLayerCount()) {
        return;
    }
    scene_.activeLayer = layer;
    const float depth = stage->getLayerDepth(layer) - 1.0f;
    for (const vx::SharedPtr<PlayerCharacter>& heroine : {player, scene_.getPartner()}) {
        heroine->layer = layer;
        heroine->depth = depth;
    }
}

void EventPanel::stepPortraits() {
    for (const vx::SharedPtr<CharacterData>& portrait : portraits_) {
        portrait->step();
    }
}

// page_ is empty at the start and counts as a page without text, so the first page opens without a
// key. The reveal is not looked at, so Decide turns the page even in the middle of the text.
bool EventPanel::pageTurnWanted() const {
    const UIKeyManager& keys = UIKeyManager::instance();
    return keys.isPressed(UIKey::Decide) || countPageGlyphs() == 0 ||
           (keys.isHeld(UIKey::Cancel) && frameCounter_ % 4 == 0);
}

void EventPanel::openPage() {
    page_.clear();
    revealCounter_ = 0;
    const ScriptPage page = readScriptPage(unread_);
    for (const ScriptCommand& command : page.commands) {
        executeCommand(command);
    }
    for (const vx::WString& line : page.lines) {
        std::vector<vx::SharedPtr<vx::game::Image>>& images = page_.emplace_back();
        // One image per glyph lets drawText reveal and place the glyphs one by one.
        for (char16_t glyph : line) {
            images.push_back(vx::makeShared<vx::game::StringImage>(vx::WString(1, glyph), glyphFont(),
                                                                   vx::game::Color(0xFFFFFFFF)));
        }
    }
}

// The alpha rises over 180..121, is full over 120..61 and falls over 60..1: a timer of 150 gives
// 30 * 255 / 60 = 127, and 30 gives 127 again on the way down. With blackoutKept the last stretch
// stays at 255.
std::int32_t EventPanel::blackoutAlpha() const {
    const std::int32_t g = state_.blackoutTimer;
    if (g <= 0) {
        return -1;
    }
    if (g <= 60) {
        return state_.blackoutKept ? 255 : g * 255 / 60;
    }
    if (g >= 121 && g <= 180) {
        return (180 - g) * 255 / 60;
    }
    return 255;
}

void EventPanel::draw2D(vx::game::Graphics2D& graphics) {
    if (!isActive()) {
        return;
    }
    ScopedTint opacity(graphics);
    opacity.scaleAlpha(fade_ * 255 / 100);
    for (const vx::SharedPtr<CharacterData>& portrait : portraits_) {
        portrait->draw(graphics);
    }
    if (state_.blackoutTimer == 0) {
        graphics.drawImage(frameImage_, false, 0.0f, 0.0f);
    }
    drawText(graphics);
    if (state_.flashTimer > 0) {
        ScopedTint flash(graphics);
        // Full white down to a timer of 8, then 32 less with each count: 7 gives 224 and 1 gives
        // 32.
        flash.scaleAlpha(std::min(32 * state_.flashTimer, 255));
        graphics.drawImage(whiteImage_, false, 0.0f, 0.0f);
    }
    if (const std::int32_t alpha = blackoutAlpha(); alpha >= 0) {
        ScopedTint black(graphics);
        black.scaleAlpha(alpha);
        graphics.drawImage(blackImage_, false, 0.0f, 0.0f);
    }
    // blackoutAlpha gives -1 once the timer is 0, so after a kept black-out this covers the
    // picture during the final fade.
    if (fadeTarget_ == -1 && state_.blackoutKept) {
        graphics.drawImage(blackImage_, false, 0.0f, 0.0f);
    }
}

void EventPanel::drawText(vx::game::Graphics2D& graphics) const {
    // Counts glyphs over the whole page, so a line starts when the one above is complete: behind a
    // line of 12 glyphs it starts at count 24. The first glyph not yet due ends the drawing, as
    // those after it are due later still.
    std::int32_t shown = 0;
    for (std::size_t j = 0; j < page_.size(); ++j) {
        const float top = linePitch * static_cast<float>(j) + 380.0f;
        for (std::size_t k = 0; k < page_[j].size(); ++k, ++shown) {
            if (revealCounter_ < shown * revealInterval) {
                return;
            }
            const float left = glyphPitch * static_cast<float>(k) + lineLeft(j);
            {
                // The inner scope ends this tint before the glyph itself is drawn over its shadow.
                ScopedTint shadow(graphics);
                shadow.grey(0);
                graphics.drawImage(page_[j][k], false, left + 1.0f, top + 2.0f);
            }
            graphics.drawImage(page_[j][k], false, left, top);
        }
    }
}

} // namespace tesk
