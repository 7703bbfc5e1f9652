/*
 * Plays the running game through scripted key presses. At the start of a frame it looks at the
 * front panel and the scene, decides which keys are down for this pass and releases the rest. An
 * open menu is given to the current errand, other panels get their own answers, and in the scene
 * she follows the current leg's route until an enemy or the end of the route hands over to
 * fighting. Decisions are made anew from the game's state; what lasts between passes is the queues
 * of legs, map choices and errands, the place in them, and the tap and stuck timers.
 */
#include "tests/support/game/Autopilot.h"

#include "engine/game/Application.h"
#include "game/enemies/Enemy.h"
#include "game/front/GameConfig.h"
#include "game/front/GameOverPanel.h"
#include "game/front/SaveSelectPanel.h"
#include "game/front/TitlePanel.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/Sera.h"
#include "game/scene/GameScene.h"
#include "game/ui/DevelopMenu.h"
#include "game/ui/EventPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/ReturnToBasePanels.h"
#include "game/ui/TitleBackPanel.h"
#include "game/ui/WorldMapPanel.h"
#include "platform/input/test/ScriptedInput.h"
#include "tests/support/game/RunningGame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesk::test {
namespace {

// Scan codes of the fixed keys; the action keys come from the configuration.
constexpr std::uint8_t enter = 28, backSpace = 14, wKey = 17, rKey = 19, tKey = 20;
constexpr std::uint8_t up = 200, left = 203, right = 205, down = 208;

// Passes from one tap to the next at the earliest, whichever keys they are for.
constexpr std::uint64_t tapGap = 8;
// A page of text must have been shown whole for more than this many passes.
constexpr std::uint64_t readingPasses = 10;
constexpr float arrived = 60.0f;  // a waypoint's x counts as reached this close
constexpr float engageX = 520.0f; // an awake enemy this near draws her off her route
constexpr float huntX = 4000.0f;  // off a route she seeks enemies this far
constexpr float engageY = 320.0f;
constexpr float strikeX = 110.0f; // close enough to hit
// Passes without progress that she puts up with before she jumps.
constexpr std::uint64_t stuckAfter = 12;
constexpr std::uint64_t jumpPasses = 22; // a held jump climbs a step
constexpr std::uint64_t backOffPasses = 30;

const GameConfig& config() {
    return GameConfig::instance();
}

// The nearest enemy on her layer within reach of a walk: an awake one near her route; off it, any
// within the hunting reach, so a boss that fell asleep as she backed off is woken again.
const Enemy* nearestEnemy(const GameScene& scene, const PlayerCharacter& heroine, bool hunting = false) {
    const Enemy* nearest = nullptr;
    // The search starts at the reach itself, so an enemy at or beyond it is not taken. Of two at
    // the same distance the first in the scene's list stays.
    float best = hunting ? huntX : engageX;
    for (const auto& character : scene.enemies()) {
        const auto* enemy = dynamic_cast<const Enemy*>(character.get());
        if (enemy == nullptr || (!enemy->active && !hunting) || enemy->hp <= 0 ||
            enemy->layer != heroine.layer || std::abs(enemy->y - heroine.y) > engageY) {
            continue;
        }
        if (const float dx = std::abs(enemy->x - heroine.x); dx < best) {
            best = dx;
            nearest = enemy;
        }
    }
    return nearest;
}

std::uint8_t toward(float dx) {
    return dx < 0.0f ? left : right;
}

// A question in front answered yes.
template <class Question>
bool isQuestion(vx::game::Panel* front, bool& yesSelected) {
    if (const auto* question = dynamic_cast<const Question*>(front)) {
        yesSelected = question->yesSelected();
        return true;
    }
    return false;
}

// The arts in her slots.
std::array<const PlayerArtsInfo*, PlayerCharacter::artsSlotCount> artsOf(const PlayerCharacter& heroine) {
    // Plain pointers, so that two snapshots compare by which art sits in which slot.
    std::array<const PlayerArtsInfo*, PlayerCharacter::artsSlotCount> arts{};
    for (std::size_t k = 0; k < arts.size(); ++k) {
        arts[k] = heroine.arts[k].get();
    }
    return arts;
}

} // namespace

Autopilot::Autopilot(platform::input::ScriptedInput& input) : input_(input) {
    // onFrame runs from here on; the destructor must take the listener out again, as the
    // application outlives this object.
    vx::game::Application::instance().frameStartListeners().add(this);
}

Autopilot::~Autopilot() {
    vx::game::Application::instance().frameStartListeners().remove(this);
}

void Autopilot::onFrame() {
    ++pass_;
    // All keys go up first, so a key is held for as long as decide keeps returning it and is let
    // go on the first pass that leaves it out.
    input_.releaseAll();
    for (const std::uint8_t key : decide()) {
        input_.press(key);
    }
}

std::vector<std::uint8_t> Autopilot::tap(std::uint8_t key) {
    // After a tap on pass 20, passes 21 to 27 give nothing and pass 28 may tap again. An empty
    // result means the press did not happen, which callers check before they move a queue on.
    if (pass_ < lastTap_ + tapGap) {
        return {};
    }
    lastTap_ = pass_;
    return {key};
}

std::vector<std::uint8_t> Autopilot::decide() {
    GameScene* scene = runningScene();
    // Asked on each pass, even with a panel in front, so that leaving a stage is noticed.
    Leg* leg = currentLeg(scene);
    vx::game::Panel* front = frontPanel();
    if (auto* menu = dynamic_cast<MenuPanel*>(front)) {
        return runErrand(*menu);
    }
    if (dynamic_cast<GamePanel*>(front) != nullptr && scene != nullptr) {
        if (scene->gameOver) {
            return tap(enter);
        }
        // No value from walkRoute means the route has nothing to say now and the scene is played
        // freely; an empty list is an answer and means to press nothing.
        if (leg != nullptr && scene->stageId == leg->stageId) {
            if (std::optional<std::vector<std::uint8_t>> keys = walkRoute(*scene, *leg)) {
                return *keys;
            }
        }
        return play(*scene);
    }
    return frontPanelKeys();
}

Leg* Autopilot::currentLeg(const GameScene* scene) {
    if (legs_.empty()) {
        return nullptr;
    }
    // A leg begins on the first pass on its stage and is over on the first pass off it. With legs
    // for stages 3 and 5, the first pass on 5 drops the first leg, and the call to itself begins
    // the second at once. Before its stage is reached a leg just waits.
    const bool onStage = scene != nullptr && scene->stageId == legs_.front().stageId;
    if (legBegun_ && !onStage) {
        legs_.pop_front();
        legBegun_ = false;
        waypoint_ = 0;
        return currentLeg(scene);
    }
    legBegun_ = legBegun_ || onStage;
    return &legs_.front();
}

std::vector<std::uint8_t> Autopilot::frontPanelKeys() {
    vx::game::Panel* front = frontPanel();
    bool yes = false;
    if (const auto* title = dynamic_cast<const TitlePanel*>(front)) {
        return tap(title->cursor() == TitlePanel::start ? enter : up);
    }
    if (const auto* slots = dynamic_cast<const SaveSelectPanel*>(front)) {
        return tap(slots->cursor() == 0 ? enter : up);
    }
    if (const auto* event = dynamic_cast<const EventPanel*>(front)) {
        // A page is turned once it has been shown whole for a moment.
        const bool shown = event->fade() == 100 && event->revealCounter() >= 2 * event->countPageGlyphs();
        // The count starts over whenever the page is not whole, so a new page gets its full
        // reading time.
        readPasses_ = shown ? readPasses_ + 1 : 0;
        return readPasses_ > readingPasses ? tap(enter) : std::vector<std::uint8_t>{};
    }
    if (const auto* map = dynamic_cast<const WorldMapPanel*>(front)) {
        // The map gets keys only when its countdown is over and it is fully bright.
        return map->countdown() == 0 && map->brightness() == 255 ? mapKeys(map->cursor())
                                                                 : std::vector<std::uint8_t>{};
    }
    // yes is written by the question that matches, so it belongs to the panel in front. Right
    // moves an answer that is not yet yes.
    if (isQuestion<TitleBackPanel>(front, yes) || isQuestion<AskReturnKyotenPanel>(front, yes)) {
        return tap(yes ? enter : right);
    }
    if (const auto* over = dynamic_cast<const GameOverPanel*>(front)) {
        // One choice: a later press would put the switch off again.
        const bool choosing = over->frame() >= GameOverPanel::choiceFrame && !over->exitRequested();
        return choosing ? tap(restartOnGameOver ? rKey : tKey) : std::vector<std::uint8_t>{};
    }
    return {};
}

std::vector<std::uint8_t> Autopilot::mapKeys(std::int32_t cursor) {
    // With no choice left the map is left again by Backspace.
    if (mapChoices_.empty()) {
        return tap(backSpace);
    }
    const std::int32_t wanted = mapChoices_.front();
    if (cursor == wanted) {
        std::vector<std::uint8_t> keys = tap(enter);
        // The tap may have been held back by the gap; the choice is used up only when Enter really
        // goes down.
        if (!keys.empty()) {
            mapChoices_.pop_front();
        }
        return keys;
    }
    // The map's moves: 0 and 2 reach 1 with Right, 0 and 1 reach 2 with Down; 1 goes back Left,
    // 2 Up.
    if (wanted == 1) {
        return tap(right);
    }
    if (wanted == 2) {
        return tap(down);
    }
    return tap(cursor == 1 ? left : up);
}

std::vector<std::uint8_t> Autopilot::play(GameScene& scene) {
    const PlayerCharacter& heroine = *scene.getPlayer();
    // Without fighting she still walks up to enemies but does not strike, and once her HP is gone
    // the swap key is tapped.
    if (!fights) {
        if (heroine.hp <= 0) {
            return tap(config().keySwap);
        }
        const Enemy* enemy = nearestEnemy(scene, heroine, true);
        return enemy != nullptr ? walkTo(heroine, enemy->x) : std::vector<std::uint8_t>{};
    }
    if (heroine.isBound()) {
        // Every fresh press counts: Left and Right in turn, each for one pass.
        if (pass_ % 2 == 1) {
            return {};
        }
        return {pass_ % 4 == 0 ? left : right};
    }
    if (const Enemy* enemy = nearestEnemy(scene, heroine, true)) {
        return fight(heroine, *enemy);
    }
    return {};
}

std::vector<std::uint8_t> Autopilot::fight(const PlayerCharacter& heroine, const Enemy& enemy) {
    const float dx = enemy.x - heroine.x;
    if (std::abs(dx) > strikeX) {
        return walkTo(heroine, enemy.x);
    }
    // She turns toward the enemy first, since an attack goes the way she faces.
    if (heroine.facingLeft != (dx < 0.0f)) {
        return {toward(dx)};
    }
    // Now and then an art from the neutral slot, else the basic combo.
    if (pass_ % 150 == 0) {
        return {config().keyArts};
    }
    return inFirstPart(6, 2) ? std::vector<std::uint8_t>{config().keyAttack} : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> Autopilot::walkTo(const PlayerCharacter& heroine, float x) {
    const float dx = x - heroine.x;
    if (std::abs(dx) < arrived) {
        stuckPasses_ = 0;
        return {};
    }
    // Held against a step: a full jump climbs it. Stuck for long, she backs off for a run-up.
    if (std::abs(heroine.x - lastX_) > 2.0f) {
        lastX_ = heroine.x;
        stuckPasses_ = 0;
        stuckJumps_ = 0;
    } else if (++stuckPasses_ > stuckAfter) {
        jumpUntil_ = pass_ + jumpPasses;
        stuckPasses_ = 0;
        if (++stuckJumps_ % 4 == 0) {
            backOffUntil_ = pass_ + backOffPasses;
        }
    }
    // Backing off turns the direction round and keeps Jump up. The jump set on that same pass has
    // run out before the back-off ends, so she first walks forward again.
    std::vector<std::uint8_t> keys{toward(pass_ < backOffUntil_ ? -dx : dx)};
    if (pass_ < jumpUntil_ && pass_ >= backOffUntil_) {
        keys.push_back(config().keyJump);
    }
    return keys;
}

std::optional<std::vector<std::uint8_t>> Autopilot::walkRoute(GameScene& scene, Leg& leg) {
    const PlayerCharacter& heroine = *scene.getPlayer();
    // A bound heroine or an awake enemy nearby interrupts the route. The waypoint is kept, so she
    // takes it up again afterwards.
    if (heroine.isBound() || nearestEnemy(scene, heroine) != nullptr) {
        return std::nullopt;
    }
    // A repeated route starts over at its first waypoint; an empty one still reaches the end
    // below.
    if (waypoint_ >= leg.route.size() && leg.repeat) {
        waypoint_ = 0;
    }
    if (waypoint_ >= leg.route.size()) {
        return leg.then == LegEnd::stay ? std::nullopt : std::optional(endLeg(scene, leg));
    }
    const Waypoint& goal = leg.route[waypoint_];
    // A waypoint is met in order: first its x, then its layer, then its height. If she is pushed
    // away in between, the walk to x comes first again.
    if (std::abs(goal.x - heroine.x) >= arrived) {
        return walkTo(heroine, goal.x);
    }
    if (heroine.layer != goal.layer) {
        // Up or Down, with Jump on every other pass, moves her along the link.
        const std::uint8_t way = goal.layer > heroine.layer ? up : down;
        return inFirstPart(2, 1) ? std::vector<std::uint8_t>{way}
                                 : std::vector<std::uint8_t>{way, config().keyJump};
    }
    // y grows upward, so she jumps while she is below the wanted height.
    if (goal.climbTo && heroine.y < *goal.climbTo) {
        return inFirstPart(40, 24) ? std::vector<std::uint8_t>{config().keyJump}
                                   : std::vector<std::uint8_t>{};
    }
    ++waypoint_;
    // The next waypoint is looked at in the same pass, so no pass is lost between two of them.
    return walkRoute(scene, leg);
}

std::vector<std::uint8_t> Autopilot::endLeg(const GameScene& scene, const Leg& leg) {
    // The leg's key waits until the scene takes input and her action is over.
    if (!scene.inputEnabled() || scene.getPlayer()->action) {
        return {};
    }
    switch (leg.then) {
    case LegEnd::worldMap:
        return tap(wKey);
    case LegEnd::menu:
        // With no errand left the menu stays closed, because runErrand would only back out of it
        // again.
        return errands_.empty() ? std::vector<std::uint8_t>{} : tap(config().keyMenu);
    default:
        return {};
    }
}

void Autopilot::finishErrand() {
    errands_.pop_front();
    // Clearing the mark makes the next errand take its own snapshot of the state it is to change.
    errandStarted_ = false;
    errandPasses_ = 0;
}

// An errand is finished by its effect and not by a count of presses: its first pass notes the
// equipment, level or arts, and later passes compare. Until they differ, the key depends on what
// the menu shows.
std::vector<std::uint8_t> Autopilot::runErrand(MenuPanel& menu) {
    ++errandPasses_;
    MenuPanel::MainMenu& main = menu.mainMenu;
    const MenuSubState* open = menu.activeSubMenu();
    if (errands_.empty()) {
        return tap(backSpace);
    }
    const Errand errand = errands_.front();
    const GameScene& scene = *menu.scene;
    const Sera& sera = *scene.getSera();
    const std::int32_t root = developTreeRoots(0).front();
    bool done = false;
    switch (errand) {
    case Errand::equip:
        if (!errandStarted_) {
            errandStartEquipment_ = sera.equipment;
        }
        // On the first pass the snapshot was taken just above, so this is false and the errand
        // gets at least one pass of keys.
        done = sera.equipment != errandStartEquipment_;
        break;
    case Errand::develop:
        if (!errandStarted_) {
            errandStartLevel_ = menu.scene->artsTable().getLevel(root);
        }
        done = menu.scene->artsTable().getLevel(root) > errandStartLevel_;
        break;
    case Errand::assign:
        if (!errandStarted_) {
            errandStartArts_ = artsOf(sera);
        }
        done = artsOf(sera) != errandStartArts_;
        break;
    case Errand::toTitle:
        break;
    }
    errandStarted_ = true;
    if (done) {
        finishErrand();
        // This pass presses nothing; the next one turns to the following errand or, with none
        // left, leaves by Backspace.
        return {};
    }
    // Indexed by the errand's number, so the order here must follow the order of the Errand
    // values.
    constexpr MenuPanel::Entry entries[] = {MenuPanel::equipment, MenuPanel::development, MenuPanel::arts,
                                            MenuPanel::toTitle};
    const std::int32_t entry = entries[static_cast<std::size_t>(errand)];
    if (open == nullptr) {
        // The main menu takes no keys until it is active.
        if (!main.active) {
            return {};
        }
        // Down is tapped until the cursor reads the wanted entry, wherever it began.
        if (main.cursor != entry) {
            return tap(down);
        }
        std::vector<std::uint8_t> keys = tap(enter);
        // Its question takes over from the menu.
        if (!keys.empty() && errand == Errand::toTitle) {
            finishErrand();
        }
        return keys;
    }
    // The title has no sub-menu of its own.
    if (errand == Errand::toTitle || open != &menu.subMenu(entry)) {
        return tap(backSpace);
    }
    switch (errand) {
    case Errand::equip:
        // Sera, her first empty slot, the first item of the list.
        return tap(menu.equipMenu.focus == EquipMenu::slot &&
                           menu.equipMenu.slotCursor != std::min(menu.equipMenu.filledSlots, 7)
                       ? down
                       : enter);
    case Errand::develop:
        if (menu.developMenu.pageMode) {
            return tap(enter);
        }
        // The cursor goes right until the tree's root is selected, the same id whose level tells
        // that the errand is done.
        return tap(menu.developMenu.selectedId() == root ? enter : right);
    case Errand::assign: {
        // An empty slot of hers, found in her two columns of three; its list's first art fills it.
        const ArtsMenu& arts = menu.artsMenu;
        if (arts.slotMode && sera.arts[static_cast<std::size_t>(arts.cursor)]) {
            return tap(arts.cursor >= 3 ? right : up);
        }
        return tap(enter);
    }
    default:
        return tap(enter);
    }
}

} // namespace tesk::test
