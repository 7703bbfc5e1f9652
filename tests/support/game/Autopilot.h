#pragma once
// A player for runs through the real main loop. At the start of every pass it looks at what the
// game shows (the front panel, the scene's heroine and enemies) and holds the keys a player would:
// it walks a route of waypoints per stage, jumps steps, changes layers at their links, climbs
// towers, faces and hits the nearest awake enemy, fires arts, struggles when held, turns event
// pages, answers questions and the world map, and runs errands in the in-game menu. The keys go
// through the scripted keyboard, as a person's would; the game's classes are only read.
#include "engine/game/FrameListener.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform::input {
class ScriptedInput;
}

namespace tesk {
class Enemy;
class GameScene;
class MenuPanel;
class PlayerArtsInfo;
class PlayerCharacter;
} // namespace tesk

namespace tesk::test {

// Go to x on layer; with climbTo, jump on the spot there until her feet are that high.
struct Waypoint {
    float x;
    std::int32_t layer;
    std::optional<float> climbTo = std::nullopt;
};

// What she does once a leg's route is walked.
enum class LegEnd { stay, worldMap, menu };

// One visit of a stage: begun when the scene is on it, over when the scene leaves it.
struct Leg {
    std::int32_t stageId;
    std::vector<Waypoint> route;
    LegEnd then = LegEnd::stay;
    bool repeat = false; // the route again from its start once walked
};

// Errands of the in-game menu, run in order once a menu leg opens it.
enum class Errand {
    equip,   // Sera's first empty equipment slot gets the first free item
    develop, // the first art of Sera's first tree is raised a level
    assign,  // an empty arts slot of Sera's gets the first of her developed arts
    toTitle, // back to the title, answering its question with yes
};

class Autopilot final : public vx::game::FrameListener {
public:
    // Drives the keys from the application's frame-start list for its lifetime.
    explicit Autopilot(platform::input::ScriptedInput& input);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void onFrame() override;

    void addLeg(Leg leg) { legs_.push_back(std::move(leg)); }
    // The destination (0 base, 1 woods, 2 cave) of the next world map that opens.
    void addMapChoice(std::int32_t destination) { mapChoices_.push_back(destination); }
    void addErrand(Errand errand) { errands_.push_back(errand); }

    // Off: she neither attacks nor struggles, walks into the nearest enemy and swaps when down.
    bool fights = true;
    // Restart (R) or return to the title (T) on the game-over screen.
    bool restartOnGameOver = true;

    std::size_t legsLeft() const { return legs_.size(); }
    std::size_t errandsLeft() const { return errands_.size(); }
    // Passes the current errand has run; a stuck one shows here.
    std::uint64_t errandPasses() const { return errandPasses_; }

private:
    std::vector<std::uint8_t> decide();
    std::vector<std::uint8_t> play(GameScene& scene);
    std::vector<std::uint8_t> fight(const PlayerCharacter& heroine, const Enemy& enemy);
    // Empty when the route leaves the pass to the fight: an enemy near, or the route walked.
    std::optional<std::vector<std::uint8_t>> walkRoute(GameScene& scene, Leg& leg);
    std::vector<std::uint8_t> walkTo(const PlayerCharacter& heroine, float x);
    std::vector<std::uint8_t> endLeg(const GameScene& scene, const Leg& leg);
    std::vector<std::uint8_t> runErrand(MenuPanel& menu);
    void finishErrand();
    std::vector<std::uint8_t> mapKeys(std::int32_t cursor);
    std::vector<std::uint8_t> frontPanelKeys();
    // The current leg, dropped once the scene has left its stage.
    Leg* currentLeg(const GameScene* scene);
    // The key on one pass, then nothing for a few, so each tap is a fresh press.
    std::vector<std::uint8_t> tap(std::uint8_t key);
    // Held in the first part of every period of passes.
    bool inFirstPart(std::uint64_t period, std::uint64_t part) const { return pass_ % period < part; }

    platform::input::ScriptedInput& input_;
    std::deque<Leg> legs_;
    std::deque<std::int32_t> mapChoices_;
    std::deque<Errand> errands_;
    std::uint64_t pass_ = 0;
    std::uint64_t lastTap_ = 0;
    std::uint64_t errandPasses_ = 0;
    std::uint64_t readPasses_ = 0; // passes the event page has been shown whole
    bool legBegun_ = false;
    std::size_t waypoint_ = 0;
    // Where she was when the stuck counter last restarted, and the passes since.
    float lastX_ = 0.0f;
    std::uint64_t stuckPasses_ = 0;
    std::uint64_t jumpUntil_ = 0;
    std::uint64_t stuckJumps_ = 0;
    std::uint64_t backOffUntil_ = 0;
    // What the current errand found when it began.
    bool errandStarted_ = false;
    std::int32_t errandStartLevel_ = 0;
    std::array<const PlayerArtsInfo*, 6> errandStartArts_{};
    std::array<std::int32_t, 8> errandStartEquipment_{};
};

} // namespace tesk::test
