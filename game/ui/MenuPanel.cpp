/*
 * Runs the in-game menu as one panel that holds a main menu and five sub-menus and passes the
 * input between them. Each frame step() first serves the panel's own fade, then the Menu key, then
 * the main menu and the active sub-menu. Control goes out through takeControl() and returns
 * through handBack(), which start a pair of fade counters; runDelays() completes the return.
 * Drawing takes its alpha from the same counters, so it shows whatever state the last update left.
 */
#include "game/ui/MenuPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "engine/game/Window.h"
#include "game/front/FrontEndSound.h"
#include "game/front/SaveSlotLabel.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"
#include "game/ui/ConfigPanel.h"
#include "game/ui/TitleBackPanel.h"
#include "game/ui/TutorialPanel.h"

#include <algorithm>
#include <string_view>

namespace tesk {
namespace {

constexpr vx::game::Color dimmed = 0xC8000020;
constexpr vx::game::Color white = 0xFFFFFFFF;
constexpr vx::game::Color helpColour = vx::game::Color::fromArgb(255, 245, 255, 230);
constexpr vx::game::Color hpColour = vx::game::Color::fromArgb(255, 210, 57, 82);
constexpr vx::game::Color spColour = vx::game::Color::fromArgb(255, 60, 81, 162);

// Indexed by the main menu's cursor, so the order must match the Entry enum.
constexpr const char16_t* helpTexts[MenuPanel::entryCount] = {
    u"取得したアイテムを確認します",
    u"アイテムを装備します",
    u"アーツを設定します",
    u"マナを消費して新たなアーツを開発します",
    u"今いるステージのマップを表示します",
    u"チュートリアルの確認を行います",
    u"設定を変更します",
    u"タイトル画面に戻ります",
};

vx::game::Font* menuFont(std::int32_t height, std::int32_t outline, std::uint8_t style) {
    return vx::game::detail::FontManager::instance().getFont(u"ＭＳ 明朝", height, outline, style);
}

vx::SharedPtr<vx::game::Image> file(const char16_t* name) {
    return vx::makeShared<vx::game::FileImage>(name);
}

vx::SharedPtr<vx::game::Image> text(const std::u16string& value, vx::game::Font* font,
                                    vx::game::Color colour) {
    return vx::makeShared<vx::game::StringImage>(vx::WString(value), font, colour);
}

// The left edge of a text whose right edge is at right.
void drawRightAligned(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                      float right, float y) {
    graphics.drawImage(image, false, right - static_cast<float>(image->getSize().width), y);
}

void drawGauge(vx::game::Graphics2D& graphics, vx::game::Color colour, float x, float y, std::int32_t value,
               std::int32_t max) {
    // A full gauge is 144 pixels wide: 50 of 200 gives 36. A maximum of 0 gives an empty bar
    // instead of a division by zero, and a negative value counts as 0.
    const float width =
        max > 0 ? 144.0f * static_cast<float>(std::max(value, 0)) / static_cast<float>(max) : 0.0f;
    graphics.fillRect(colour, x, y, width, 8.0f);
}

} // namespace

std::u16string gaugeText(std::int32_t value, std::int32_t max) {
    return toDecimalText(std::max(value, 0)) + u"/" + toDecimalText(max);
}

std::u16string menuPlayTimeText(std::int32_t frames) {
    // The save slots show the same clock after their label.
    constexpr std::u16string_view label = u"PlayTime  ";
    // Cuts the label off by its length of ten characters. The label here must match the one
    // playTimeText() puts in front, or the clock loses digits or keeps part of the label.
    return playTimeText(frames).substr(label.size());
}

// With ten fade frames, an open counter of 4 gives 6 * 255 / 10 = 153 and a close counter of 5
// gives 127. Opening wins if both run. The empty result also lets MainMenu::draw tell a resting
// menu from a fading one.
std::optional<int> MenuPanel::fadeAlpha(std::int32_t open, std::int32_t close) {
    if (open > 0) {
        return (fadeFrames - open) * 255 / fadeFrames;
    }
    if (close > 0) {
        return close * 255 / fadeFrames;
    }
    return std::nullopt;
}

void MenuPanel::applyFade(ScopedTint& tint, std::int32_t open, std::int32_t close) {
    if (const std::optional<int> k = fadeAlpha(open, close)) {
        tint.scaleAlpha(*k);
    }
}

// The frame that brings a counter to 0 still returns true, so keys are read again only in the next
// one. A close counter set to 10 closes the panel on the tenth call.
bool MenuPanel::countDelays(vx::game::Panel& panel, std::int32_t& open, std::int32_t& close) {
    if (open > 0) {
        --open;
        return true;
    }
    if (close > 0) {
        if (--close == 0) {
            panel.close();
        }
        return true;
    }
    return false;
}

// Both counters start at the same value, which makes the two fades overlap. The main menu stops
// taking input at once, while this menu is active from here on but still has its opening delay to
// run.
void MenuSubState::takeControl() {
    active = true;
    openDelay = MenuPanel::fadeFrames;
    panel->mainMenu.active = false;
    panel->mainMenu.closeDelay = MenuPanel::fadeFrames;
}

// Leaves active set on this menu and clear on the main menu: the input changes hands only when
// runDelays() has counted the fade-out down.
void MenuSubState::handBack() {
    closeDelay = MenuPanel::fadeFrames;
    panel->mainMenu.openDelay = MenuPanel::fadeFrames;
    playMenuSound(MenuSound::cancel);
}

bool MenuSubState::runDelays() {
    if (openDelay > 0) {
        --openDelay;
        return true;
    }
    if (closeDelay > 0) {
        // The main menu's opening counter started together with this one and is counted earlier in
        // the same step, so it has just reached 0. Setting active now keeps the main menu visible
        // without a gap and lets it read keys from the next frame.
        if (--closeDelay == 0) {
            panel->mainMenu.active = true;
            active = false;
        }
        return true;
    }
    return false;
}

// Reads the owner's scene and fonts, so those must be set before this object is built. The status
// texts are made once here and do not follow later changes, while the gauges are drawn from the
// heroines' current values.
MenuPanel::MainMenu::MainMenu(MenuPanel& owner)
    : panel(&owner), backgroundImage_(file(u"data/menu/main.png")),
      frameImage_(file(u"data/menu/main_frame.png")), cursorImage_(file(u"data/menu/cursor.png")) {
    const GameScene& scene = *owner.scene;
    const PlayerCharacter& sera = *scene.getSera();
    const PlayerCharacter& saki = *scene.getSaki();
    seraHp = gaugeText(sera.hp, sera.maxHp);
    seraSp = gaugeText(sera.gauge, sera.gaugeMax);
    sakiHp = gaugeText(saki.hp, saki.maxHp);
    sakiSp = gaugeText(saki.gauge, saki.gaugeMax);
    mana = toDecimalText(scene.mana);
    playTime = menuPlayTimeText(scene.playFrames);
    vx::game::Font* font = owner.smallFont;
    seraHpText_ = text(seraHp, font, white);
    seraSpText_ = text(seraSp, font, white);
    sakiHpText_ = text(sakiHp, font, white);
    sakiSpText_ = text(sakiSp, font, white);
    manaText_ = text(mana, font, white);
    playTimeText_ = text(playTime, font, white);
    setHelpText(helpTexts[0]);
}

void MenuPanel::MainMenu::setHelpText(const char16_t* value) {
    helpText_ = text(value, panel->textFont, helpColour);
}

void MenuPanel::MainMenu::update(const MenuKeys& keys) {
    // The delays are counted before the active test because the main menu is inactive during both
    // hand-over fades; the other way round, its counters would stand still.
    if (openDelay > 0) {
        --openDelay;
        return;
    }
    if (closeDelay > 0) {
        --closeDelay;
        return;
    }
    if (!active) {
        return;
    }
    const bool down = keys.isPressed(UIKey::Down);
    if (down || keys.isPressed(UIKey::Up)) {
        // Adding entryCount - 1 steps back without a negative remainder: Up from 0 gives 7, and
        // Down from 7 gives 0. Down wins when both are pressed.
        cursor = (cursor + (down ? 1 : entryCount - 1)) % entryCount;
        setHelpText(helpTexts[cursor]);
        playMenuSound(MenuSound::cursor);
    }
    if (keys.isPressed(UIKey::Cancel)) {
        playMenuSound(MenuSound::cancel);
        // Starts the fade of the whole panel, not the main menu's own counter, which serves
        // hand-overs.
        panel->closeDelay = fadeFrames;
        return;
    }
    if (keys.isPressed(UIKey::Decide)) {
        decide();
    }
}

// The last three entries open a panel of their own in front and leave the main menu active;
// MenuPanel::update() then waits until that panel is gone. The others hand the input to a
// sub-menu.
void MenuPanel::MainMenu::decide() {
    vx::game::Window& window = vx::game::Window::instance();
    switch (cursor) {
    case manual:
        window.addChild(vx::makeShared<TutorialPanel>());
        break;
    case settings:
        window.addChild(vx::makeShared<ConfigPanel>());
        break;
    case toTitle:
        window.addChild(vx::makeShared<TitleBackPanel>());
        break;
    default:
        // The cases above take 5 to 7, so the cursor is 0 to 4 here, the range subMenu() needs.
        panel->subMenu(cursor).takeControl();
        if (cursor == arts) {
            panel->artsMenu.activate();
        }
        playMenuSound(MenuSound::enter);
        break;
    }
}

// The portrait and gauges are placed from x, the arts icons from iconX, so the same layout serves
// both heroines.
void MenuPanel::MainMenu::drawHeroine(vx::game::Graphics2D& graphics, const PlayerCharacter& heroine, float x,
                                      float iconX) {
    graphics.drawImage(heroine.getHeroineImage(2), false, x - 104.0f, 118.0f);
    constexpr float rows[3] = {348.0f, 252.0f, 300.0f};
    for (std::int32_t slot = 0; slot < PlayerCharacter::artsSlotCount; ++slot) {
        // Slots 0 to 2 form the column 48 pixels to the right and later slots the one at iconX.
        // Slot 4, for example, goes to the left column at y 252.
        const float left = slot < 3 ? iconX + 48.0f : iconX;
        graphics.drawImage(heroine.getArtsIcon(slot), false, left, rows[slot % 3]);
    }
    drawGauge(graphics, hpColour, x, 152.0f, heroine.hp, heroine.maxHp);
    drawGauge(graphics, spColour, x, 194.0f, heroine.gauge, heroine.gaugeMax);
}

void MenuPanel::MainMenu::draw(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    // An inactive main menu must still be drawn while one of its counters runs, or the cross-fade
    // would lose one side.
    if (!fadeAlpha(openDelay, closeDelay) && !active) {
        return;
    }
    applyFade(tint, openDelay, closeDelay);
    graphics.drawImage(backgroundImage_, false, 0.0f, 0.0f);
    drawHeroine(graphics, *panel->scene->getSera(), 118.0f, 15.0f);
    drawHeroine(graphics, *panel->scene->getSaki(), 634.0f, 531.0f);
    const vx::game::ImageSize cursorSize = cursorImage_->getSize();
    // Centres the cursor on x 400 and on a row 37.5 pixels below the last: entry 2 has its middle
    // at 126 + 75 = 201.
    graphics.drawImage(cursorImage_, false, 400.0f - static_cast<float>(cursorSize.width) / 2.0f,
                       126.0f + 37.5f * static_cast<float>(cursor) -
                           static_cast<float>(cursorSize.height) / 2.0f);
    drawRightAligned(graphics, seraHpText_, 250.0f, 132.0f);
    drawRightAligned(graphics, seraSpText_, 250.0f, 174.0f);
    drawRightAligned(graphics, sakiHpText_, 766.0f, 132.0f);
    drawRightAligned(graphics, sakiSpText_, 766.0f, 174.0f);
    drawRightAligned(graphics, playTimeText_, 500.0f, 456.0f);
    drawRightAligned(graphics, manaText_, 480.0f, 484.0f);
    graphics.drawImage(frameImage_, false, 0.0f, 0.0f);
    drawCentred(graphics, helpText_, 400, 550);
}

// Members are initialised in the order of their declaration, so scene and the fonts must stay
// declared before mainMenu, whose constructor uses them through the owner.
MenuPanel::MenuPanel(GameScene& owner)
    : scene(&owner), smallFont(menuFont(18, 0, vx::game::detail::fontBold)),
      textFont(menuFont(22, 0, vx::game::detail::fontBold)), labelFont(menuFont(24, 1, 0)), mainMenu(*this),
      itemMenu(*this), equipMenu(*this), artsMenu(*this), developMenu(*this), mapMenu(*this) {
    mainMenu.active = true;
    playMenuSound(MenuSound::enter);
}

MenuSubState& MenuPanel::subMenu(std::int32_t entry) {
    // The order must match the first five values of Entry. The index is not checked, so an entry
    // above 4 must not get here.
    MenuSubState* const menus[] = {&itemMenu, &equipMenu, &artsMenu, &developMenu, &mapMenu};
    return *menus[entry];
}

// A sub-menu counts as active through both of its fades; null means that none has the input.
const MenuSubState* MenuPanel::activeSubMenu() const {
    const MenuSubState* const menus[] = {&itemMenu, &equipMenu, &artsMenu, &developMenu, &mapMenu};
    for (const MenuSubState* menu : menus) {
        if (menu->active) {
            return menu;
        }
    }
    return nullptr;
}

void MenuPanel::update() {
    if (isActive()) {
        step(readMenuKeys());
    }
}

void MenuPanel::step(const MenuKeys& keys) {
    if (countDelays(*this, openDelay, closeDelay)) {
        return;
    }
    // Tested before the menus are updated, so this key closes the whole menu from any sub-menu,
    // even during a hand-over, and no other key of the frame has an effect.
    if (keys.isPressed(UIKey::Menu)) {
        playMenuSound(MenuSound::cancel);
        closeDelay = fadeFrames;
        return;
    }
    // A sub-menu chosen in this call is already active below and gets the same keys. Its opening
    // delay is set by then, so a menu that begins with runDelays() does not react to the Decide
    // that opened it.
    mainMenu.update(keys);
    // At most one sub-menu owns the input.
    if (itemMenu.active) {
        itemMenu.update(keys);
    } else if (equipMenu.active) {
        equipMenu.update(keys);
    } else if (artsMenu.active) {
        artsMenu.update(keys);
    } else if (developMenu.active) {
        developMenu.update(keys);
    } else if (mapMenu.active) {
        mapMenu.update(keys);
    }
}

void MenuPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    applyFade(tint, openDelay, closeDelay);
    fillScreen(graphics, dimmed);
    // The main menu comes first, so a sub-menu fading in or out lies over it.
    mainMenu.draw(graphics);
    itemMenu.draw(graphics);
    equipMenu.draw(graphics);
    artsMenu.draw(graphics);
    developMenu.draw(graphics);
    mapMenu.draw(graphics);
}

} // namespace tesk
