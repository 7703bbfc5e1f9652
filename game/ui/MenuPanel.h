#pragma once
// The in-game menu over the paused game: the main menu with the heroines' status, mana and play
// time, and five sub-menus that take the input from it one at a time. Opening and closing fade
// over ten frames without input; a hand-over fades the main menu and the sub-menu across.
#include "game/ui/ArtsMenu.h"
#include "game/ui/DevelopMenu.h"
#include "game/ui/EquipMenu.h"
#include "game/ui/ItemMenu.h"
#include "game/ui/MapMenu.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/MenuSubState.h"

#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vx::game {
class Font;
class Image;
} // namespace vx::game

namespace tesk {

class GameScene;
class PlayerCharacter;
class ScopedTint;

class MenuPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t fadeFrames = 10;
    static constexpr std::int32_t entryCount = 8;
    enum Entry : std::int32_t { items, equipment, arts, development, map, manual, settings, toTitle };

    // The fade of a counter running from fadeFrames down to 1: k grows while opening, falls while
    // closing; empty without a running counter.
    static std::optional<int> fadeAlpha(std::int32_t openDelay, std::int32_t closeDelay);
    static void applyFade(ScopedTint& tint, std::int32_t openDelay, std::int32_t closeDelay);
    // One frame of a panel's opening or closing delay (the panel closes when the latter runs out);
    // false when neither runs, so the panel takes input.
    static bool countDelays(vx::game::Panel& panel, std::int32_t& openDelay, std::int32_t& closeDelay);

    using SubState = MenuSubState;
    using ItemMenu = tesk::ItemMenu;
    using EquipMenu = tesk::EquipMenu;
    using ArtsMenu = tesk::ArtsMenu;
    using DevelopMenu = tesk::DevelopMenu;
    using MapMenu = tesk::MapMenu;

    class MainMenu {
    public:
        explicit MainMenu(MenuPanel& owner);
        void update(const MenuKeys& keys);
        void draw(vx::game::Graphics2D& graphics);
        void setHelpText(const char16_t* text);

        bool active = false;
        MenuPanel* panel;
        std::int32_t cursor = 0;
        std::int32_t openDelay = 0;
        std::int32_t closeDelay = 0;
        // The status texts as made when the menu opened.
        std::u16string seraHp, seraSp, sakiHp, sakiSp, mana, playTime;

    private:
        void decide();
        void drawHeroine(vx::game::Graphics2D& graphics, const PlayerCharacter& heroine, float x,
                         float iconX);

        vx::SharedPtr<vx::game::Image> backgroundImage_, frameImage_, cursorImage_;
        vx::SharedPtr<vx::game::Image> playTimeText_, manaText_, helpText_;
        vx::SharedPtr<vx::game::Image> seraHpText_, seraSpText_, sakiHpText_, sakiSpText_;
    };

    // Plays the enter sound.
    explicit MenuPanel(GameScene& scene);
    ~MenuPanel() = default;

    // Nothing happens while another panel stands in front.
    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;
    // One frame with these keys.
    void step(const MenuKeys& keys);

    // The sub-menu of an entry 0..4.
    MenuSubState& subMenu(std::int32_t entry);
    const MenuSubState* activeSubMenu() const;

    GameScene* scene;
    vx::game::Font* smallFont;
    vx::game::Font* textFont;
    vx::game::Font* labelFont;
    MainMenu mainMenu;
    ItemMenu itemMenu;
    EquipMenu equipMenu;
    ArtsMenu artsMenu;
    DevelopMenu developMenu;
    MapMenu mapMenu;
    std::int32_t openDelay = fadeFrames;
    std::int32_t closeDelay = 0;
};

// "value/max" with a value that is not positive shown as 0.
std::u16string gaugeText(std::int32_t value, std::int32_t max);
// Hours as needed, then two-digit minutes and seconds.
std::u16string menuPlayTimeText(std::int32_t frames);

} // namespace tesk
