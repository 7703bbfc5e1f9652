#pragma once
// An event (dialogue) scene over the stopped game: reads its script whole when made, opens one
// page at a time (running the page's commands first), reveals the text glyph by glyph with a
// typing click, and turns pages on Decide, on a held Cancel every fourth frame, or at once for a
// page without text. When the script is used up it fades out, darkens the screen and carries out
// the scene's end: a stage change or a move of the heroine, then perhaps the next event.
#include "game/ui/EventCommands.h"
#include "game/ui/EventPortraits.h"
#include "game/ui/EventResource.h"
#include "game/ui/EventScript.h"

#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/Panel.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx {
class ArcInStream;
} // namespace vx

namespace vx::game {
class Image;
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class GameScene;

class EventPanel final : public vx::game::Panel {
public:
    using CharacterData = EventCharacterData;
    using CharacterMap = EventCharacterMap;
    using EventManager = tesk::EventManager;

    static constexpr std::int32_t revealInterval = 2;
    static constexpr std::int32_t fadeStep = 6;
    static constexpr std::int32_t endFrames = 30;

    // Reads "data/event/evNNN.txt" (a missing entry is fatal).
    EventPanel(std::int32_t eventNo, GameScene& scene);
    // A script given as text, as it stands once its first unit is dropped.
    EventPanel(std::int32_t eventNo, GameScene& scene, vx::WString script);
    ~EventPanel() = default;

    void update() override;
    // Only while front-most.
    void draw2D(vx::game::Graphics2D& graphics) override;

    // The stream's bytes from its position on as UTF-16LE, the first unit dropped.
    static vx::WString readScriptText(vx::ArcInStream& stream);
    // Echoes every token's number to standard output, then runs the command.
    void executeCommand(const ScriptCommand& command);
    std::int32_t countPageGlyphs() const;
    vx::SharedPtr<vx::game::SoundPlayer> playSE(std::int32_t sound, float volume, float pan);

    // ---- state, for the scene's tests
    std::int32_t eventNo() const { return eventNo_; }
    std::int32_t fade() const { return fade_; }
    std::int32_t fadeTarget() const { return fadeTarget_; }
    std::int32_t revealCounter() const { return revealCounter_; }
    std::int32_t endCountdown() const { return endCountdown_; }
    const EventScriptState& scriptState() const { return state_; }
    const CharacterData& portrait(std::u16string_view name) const {
        return *characterMap_->find(name)->second;
    }
    const std::vector<std::vector<vx::SharedPtr<vx::game::Image>>>& page() const { return page_; }
    // The alpha factor (0..255) of the black-out picture in this frame, -1 when it is not drawn.
    std::int32_t blackoutAlpha() const;

private:
    void runEndSequence();
    void closeScene();
    void moveHeroine();
    void stepPortraits();
    bool pageTurnWanted() const;
    void openPage();
    void drawText(vx::game::Graphics2D& graphics) const;

    GameScene& scene_;
    std::int32_t eventNo_;
    EventResource resources_;
    vx::SharedPtr<vx::game::Image> frameImage_;
    vx::SharedPtr<vx::game::Image> whiteImage_;
    vx::SharedPtr<vx::game::Image> blackImage_;

    // ---- script and text
    vx::WString script_;
    std::u16string_view unread_; // the rest of script_
    std::vector<std::vector<vx::SharedPtr<vx::game::Image>>> page_;
    std::int32_t revealCounter_ = 0; // -1 during a black-out
    std::int32_t frameCounter_ = 0;

    // ---- fade and end
    std::int32_t fade_ = 0;         // percent; -1 once faded out at the end
    std::int32_t fadeTarget_ = 100; // -1 once the script is used up
    std::int32_t endCountdown_ = -1;
    bool closed_ = false;
    EventScriptState state_;

    // ---- portraits in draw order
    std::array<vx::SharedPtr<CharacterData>, std::size(portraitNames)> portraits_;
    vx::SharedPtr<CharacterMap> characterMap_;
    vx::SharedPtr<EventManager> eventManager_;
};

} // namespace tesk
