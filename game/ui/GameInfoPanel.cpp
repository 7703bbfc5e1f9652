/*
 * Draws the battle display: the heroines' bars, numbers and faces, the target enemy's gauge, combo
 * counts, notices and the frame rate. The constructor makes most of the pictures once. update()
 * then advances the state that lives longer than a frame, such as timers, draining bar widths and
 * copies of the last combos, and draw2D() paints from that state plus live values of the scene.
 * Painting order is layering order, so a moved call changes what covers what. Both update() and
 * draw2D() dereference player and partner without a test, so the scene must hold both.
 */
#include "game/ui/GameInfoPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/DivImage.h"
#include "engine/game/ExtendImage.h"
#include "engine/game/FPSController.h"
#include "engine/game/FileImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/FrameImage.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/ItemTable.h"
#include "game/scene/Screen.h"
#include "game/ui/HudRules.h"
#include "game/ui/TutorialPages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tesk {
namespace {

using ImagePtr = GameInfoPanel::ImagePtr;
using vx::game::Color;

// The widths are in pixels and also the full widths handed to barTarget and barFill, so the trail
// and the fill of a bar share one scale.
constexpr std::int32_t mainBarWidth = 240;
constexpr std::int32_t enemyBarWidth = 128;
constexpr std::int32_t comboFrames = 35;
constexpr std::int32_t downedComboFrames = 75;
constexpr std::int32_t shakeFrames = 6;
constexpr std::int32_t popFrames = 4;
// Positions in the string "0123456789HSP/" that the constructor renders; a digit's glyph index is
// the digit itself.
constexpr std::int32_t glyphH = 10, glyphS = 11, glyphP = 12, glyphSlash = 13;
// The order must match the colours array in the constructor, because these values index glyphs_.
enum GlyphColour : std::int32_t { white, red, yellow, black };

// The name is widened character by character, which is right for ASCII paths only.
ImagePtr file(const std::string& name) {
    return vx::makeShared<vx::game::FileImage>(vx::WString(name.begin(), name.end()).c_str());
}

ImagePtr gauge(const char* stem) {
    return file(std::string("data/gauge/new/") + stem + ".png");
}

// Cuts a 160 by 48 cell out of the sheet at x, then scales it to size.
ImagePtr label(const char* sheet, std::int32_t x, vx::game::ImageSize size) {
    return vx::makeShared<vx::game::ExtendImage>(
        vx::makeShared<vx::game::DivImage>(file(sheet), x, 0, 160, 48), size);
}

// The sheet holds ten cells of 32 by 48 side by side, so digit 7 starts at x 224. All the cells
// share one source image.
std::array<ImagePtr, 10> digitCells(const char* sheet) {
    const ImagePtr source = file(sheet);
    std::array<ImagePtr, 10> cells;
    for (std::int32_t d = 0; d < 10; ++d) {
        cells[static_cast<std::size_t>(d)] = vx::makeShared<vx::game::DivImage>(source, 32 * d, 0, 32, 48);
    }
    return cells;
}

vx::game::Font* font(const char16_t* face, std::int32_t height, std::int32_t outline) {
    return vx::game::detail::FontManager::instance().getFont(face, height, outline, 0);
}

ImagePtr text(const vx::WString& s, vx::game::Font* f, Color colour) {
    return vx::makeShared<vx::game::StringImage>(s, f, colour);
}

void region(vx::game::Graphics2D& g, const ImagePtr& image, std::int32_t w, std::int32_t h, float x, float y,
            bool flip = false) {
    // Beyond skipping empty bars, the test keeps a negative width from turning into a huge
    // unsigned one in the casts below.
    if (image && w > 0 && h > 0) {
        image->drawRegion(g, 0, 0, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), x, y, flip);
    }
}

void put(vx::game::Graphics2D& g, const ImagePtr& image, float x, float y) {
    g.drawImage(image, false, x, y);
}

// The lock-on target when it is an enemy: only enemies have a gauge and a portrait.
vx::SharedPtr<Enemy> targetEnemy(const PlayerCharacter& player) {
    return vx::dynamicPointerCast<Enemy>(player.getTarget());
}

float hpRatio(const FightingCharacter& c) {
    // The divisor is at least 1, so a maximum of 0 cannot divide by zero. The result is negative
    // when hp is.
    return static_cast<float>(c.hp) / static_cast<float>(std::max(c.maxHp, 1));
}

// The digit images of n from the least significant at x, each next pitch to the left.
template <class DrawDigit>
void eachDigit(std::int32_t n, DrawDigit drawDigit) {
    // For 305 the calls are (5, 0), (0, 1) and (3, 2). The do loop gives 0 its one digit. n must
    // not be negative, as callers use the digit as an array index.
    std::int32_t i = 0;
    do {
        drawDigit(n % 10, i++);
        n /= 10;
    } while (n > 0);
}

struct ArtsSlotPlace {
    float x;
    float y;
};

// Indexed by arts slot, in the same order as each heroine's six entries in artsStems; a change to
// one order needs the same change in the other.
constexpr ArtsSlotPlace artsSlotPlaces[] = {{742, 530}, {742, 434}, {742, 482},
                                            {694, 530}, {694, 434}, {694, 482}};

} // namespace

GameInfoPanel::GameInfoPanel(GameScene& scene)
    : scene_(scene), barBack_(gauge("bar_back")), barBackSub_(gauge("bar_back_sub")), back_(gauge("back")),
      seraBack_(gauge("sera_back")), sakiBack_(gauge("saki_back")), seraName_(gauge("sera_name")),
      sakiName_(gauge("saki_name")), blackLine_(gauge("black_line")), gradLine_(gauge("grad_line")),
      gradSub_(gauge("grad_sub")), gradEnemy_(gauge("grad_enemy")), hpBar_(gauge("hp_bar")),
      hpBarDark_(gauge("hp_bar_dark")), hpBarSub_(gauge("hp_bar_sub")),
      hpBarSubDark_(gauge("hp_bar_sub_dark")), spBar_(gauge("sp_bar")), spBarDark_(gauge("sp_bar_dark")),
      spBarSub_(gauge("sp_bar_sub")), spBarSubDark_(gauge("sp_bar_sub_dark")),
      barBackEnemy_(gauge("bar_back_enemy")), hpBarEnemy_(gauge("hp_bar_enemy")),
      hpBarEnemyDark_(gauge("hp_bar_enemy_dark")), armorBarEnemy_(gauge("armor_bar_enemy")),
      ccMain_(gauge("CC_main")) {
    for (std::size_t i = 0; i < ccDigits_.size(); ++i) {
        const std::string n = std::to_string(i);
        ccDigits_[i] = gauge(("cc" + n).c_str());
        ccMaxDigits_[i] = gauge(("cc" + n + "m").c_str());
    }
    exBack_ = gauge("ex_back");
    exBar_ = gauge("ex_bar");
    exFrame_ = gauge("ex_gauge");
    pinch_ = gauge("pinch");
    spBreakCross_ = file("data/system_graphic/spbreak_cross.png");
    gachaBar_ = file("data/system_graphic/gacha/gacha_bar.png");
    gachaBack_ = file("data/system_graphic/gacha/gacha_back.png");
    gachaText_ = file("data/system_graphic/gacha/gacha_text.png");
    gachaText2_ = file("data/system_graphic/gacha/gacha_text2.png");
    blackGrad_ = file("data/system_graphic/black_grad.png");
    // The first six belong to sera and the next six to saki; drawArtsSlots relies on that offset
    // of 6.
    constexpr const char* artsStems[] = {"sera3f", "sera9f", "sera6f", "sera2f", "sera8f", "sera5f",
                                         "saki3f", "saki9f", "saki6f", "saki2f", "saki8f", "saki5f"};
    for (std::size_t i = 0; i < artsFrames_.size(); ++i) {
        artsFrames_[i] = file(std::string("data/arts_icon/") + artsStems[i] + ".png");
    }
    bigDigits_ = digitCells("data/number.png");
    bigDigits2_ = digitCells("data/number2.png");
    leftLabel_ = label("data/text.png", 0, {120, 36});
    leftLabel2_ = label("data/text2.png", 0, {120, 36});
    rightLabel_ = label("data/text.png", 160, {80, 24});
    rightLabel2_ = label("data/text2.png", 160, {80, 24});
    systemWindow_ = file("data/system_win.png");
    static vx::game::Font* const glyphFont = font(u"ＭＳ 明朝", 18, 0);
    constexpr Color colours[] = {Color::fromArgb(255, 255, 255, 255), Color::fromArgb(255, 255, 63, 63),
                                 Color::fromArgb(255, 255, 255, 127), Color::fromArgb(255, 0, 0, 0)};
    constexpr std::u16string_view characters = u"0123456789HSP/";
    // Every character is rendered once in each colour, so drawing a number later only picks
    // finished images.
    for (std::size_t set = 0; set < glyphs_.size(); ++set) {
        for (std::size_t i = 0; i < characters.size(); ++i) {
            glyphs_[set][i] = text(vx::WString(1, characters[i]), glyphFont, colours[set]);
        }
    }
}

void GameInfoPanel::showItemNotice(std::int32_t itemId) {
    static vx::game::Font* const noticeFont = font(u"ＭＳ 明朝", 20, 0);
    // A second notice replaces the first and restarts the full display time.
    noticeTimer_ = noticeFrames;
    noticeText_ = text(ItemTable::getName(itemId), noticeFont, Color(0xFFFFFFFF));
}

// ---- update

void GameInfoPanel::update() {
    updateTutorialPage();
    const vx::SharedPtr<PlayerCharacter> player = scene_.getPlayer();
    const vx::SharedPtr<PlayerCharacter> partner = scene_.getPartner();
    updateMainBar(*player);
    // Counted down here and not in updateTarget, which returns early without a target: the last
    // combo still fades out after the lock-on is lost. It comes first so that a running combo sets
    // the full time again in the same frame.
    enemyComboTimer_ = std::max(enemyComboTimer_ - 1, 0);
    updateTarget(*player);
    updatePlayerCombo(*player);
    updateFps();
    updateShakes(*player, *partner);
    // Runs 4, 3, 2, 1, 0 after a refill; drawChainCapacity turns the value into the size of the
    // pop.
    ccPop_ = player->swapChargesRefilled ? popFrames : std::max(ccPop_ - 1, 0);
    noticeTimer_ = std::max(noticeTimer_ - 1, 0);
}

void GameInfoPanel::updateTutorialPage() {
    // The line images and the frame are rebuilt only when the page number changes, not every
    // frame.
    if (scene_.tutorialId == tutorialPage_) {
        return;
    }
    static vx::game::Font* const tutorialFont = font(u"メイリオ", 20, 0);
    tutorialPage_ = scene_.tutorialId;
    tutorialLines_.clear();
    for (const char16_t* line : tesk::tutorialPage(tutorialPage_)) {
        tutorialLines_.push_back(text(line, tutorialFont, Color(0xFFFFFFFF)));
    }
    // One row more than there are lines. A page without lines gets no frame, and
    // drawNoticeOrTutorial leaves before using it.
    const auto rows = static_cast<std::int32_t>(tutorialLines_.size()) + 1;
    tutorialFrame_ =
        tutorialLines_.empty() ? ImagePtr{} : vx::game::makeFrameImage(systemWindow_, rows, {}, {});
}

void GameInfoPanel::updateMainBar(const PlayerCharacter& player) {
    hpBarTarget_ = barTarget(player.hp, player.comboDamage, player.maxHp, mainBarWidth);
    // After a swap the bar belongs to the other heroine, so its shown width jumps to the target.
    // Draining would present the difference between the two as damage.
    if (scene_.seraActive() != shownSeraActive_) {
        shownSeraActive_ = scene_.seraActive();
        hpBarShown_ = hpBarTarget_;
    } else {
        hpBarShown_ = drainMainBar(hpBarShown_, hpBarTarget_);
    }
}

void GameInfoPanel::updateTarget(const PlayerCharacter& player) {
    const vx::SharedPtr<Enemy> target = targetEnemy(player);
    if (!target) {
        // Forgetting the enemy makes the next lock-on, even on the same one, start with the bar at
        // its target width instead of draining.
        lastTarget_ = {};
        return;
    }
    // The counts are copied while the combo runs, so they can stay on screen after the enemy's own
    // values have moved on. A blow that leaves the enemy at 0 hp or below holds them for 75 frames
    // instead of 35.
    if (target->comboTimer >= 0 && target->comboHits > 0) {
        enemyComboHits_ = target->comboHits;
        enemyComboDamage_ = target->comboDamage;
        enemyComboTimer_ = target->hp <= 0 ? downedComboFrames : comboFrames;
    }
    enemyBarTarget_ = barTarget(target->hp, target->comboDamage, target->maxHp, enemyBarWidth);
    // A weak link: a new enemy made where a purged one lived is another enemy.
    const bool same = lastTarget_.lock() == vx::SharedPtr<Character>(target);
    enemyBarShown_ = same ? drainEnemyBar(enemyBarShown_, enemyBarTarget_) : enemyBarTarget_;
    lastTarget_ = vx::SharedPtr<Character>(target);
}

void GameInfoPanel::updatePlayerCombo(const PlayerCharacter& player) {
    // The countdown comes before the refresh: while the combo runs, the timer reaches drawing at
    // its full 35.
    playerComboTimer_ = std::max(playerComboTimer_ - 1, 0);
    if (player.comboTimer >= 0 && player.comboHits > 0) {
        playerComboHits_ = player.comboHits;
        playerComboDamage_ = player.comboDamage;
        playerComboTimer_ = comboFrames;
    }
}

void GameInfoPanel::updateFps() {
    // The rate is sampled when the frame count is a multiple of 30, so the digits hold still long
    // enough to read. Without a controller it shows 0.
    if (scene_.playFrames % 30 != 0) {
        return;
    }
    const vx::SharedPtr<vx::game::FPSController> pacing = vx::game::Application::instance().fpsController();
    fps_ = pacing ? static_cast<float>(pacing->currentFps()) : 0.0f;
}

void GameInfoPanel::updateShakes(const PlayerCharacter& player, const PlayerCharacter& partner) {
    // Decreasing before the test gives a hit its full 6 frames, and another hit during a shake
    // starts it over.
    mainShake_ = std::max(mainShake_ - 1, 0);
    partnerShake_ = std::max(partnerShake_ - 1, 0);
    if (player.hitThisFrame || player.hurtThisFrame) {
        mainShake_ = shakeFrames;
    }
    if (partner.hitThisFrame || partner.hurtThisFrame) {
        partnerShake_ = shakeFrames;
    }
}

// ---- draw

void GameInfoPanel::draw2D(vx::game::Graphics2D& graphics) {
    if (scene_.hidden) {
        return;
    }
    const vx::SharedPtr<PlayerCharacter> player = scene_.getPlayer();
    const vx::SharedPtr<PlayerCharacter> partner = scene_.getPartner();
    drawFlash(graphics);
    // Darkening of kind 1 is painted here, under the gauges and above the flash; kind 2 comes near
    // the end and dims the gauges too. The pinch picture and the frame rate stay on top of both.
    drawDarkening(graphics, 1);
    drawArtsSlots(graphics, *player);
    drawPlates(graphics);
    drawBars(graphics, *player, *partner);
    drawNumbers(graphics, *player);
    if (player->exhausted > 0) {
        // Centred on (246, 95.5) whatever the picture's size; 95.5 is the middle of the 7 pixel
        // high bar that drawBars puts at y 92.
        const vx::game::ImageSize size = spBreakCross_->getSize();
        put(graphics, spBreakCross_, 246.0f - static_cast<float>(size.width / 2),
            95.5f - static_cast<float>(size.height / 2));
    }
    drawExGauge(graphics);
    drawFaces(graphics, *player, *partner);
    drawChainCapacity(graphics);
    drawEnemyGauge(graphics, *player);
    drawStruggle(graphics, *player, *partner);
    // Combo counts are left out while the player is bound.
    if (!player->isBound()) {
        drawCombos(graphics);
    }
    if (isActive()) {
        drawNoticeOrTutorial(graphics);
    }
    drawDarkening(graphics, 2);
    drawPinch(graphics, *player, *partner);
    drawFps(graphics);
}

void GameInfoPanel::drawFlash(vx::game::Graphics2D& graphics) const {
    if (scene_.flash.duration <= 0) {
        return;
    }
    if (scene_.flash.additive) {
        graphics.blendMode = 1;
    }
    fillScreen(graphics, scene_.getFlashColor());
    // The blend mode stays set on the graphics object, so it goes back to 0 before anything else
    // is drawn.
    graphics.blendMode = 0;
}

void GameInfoPanel::drawDarkening(vx::game::Graphics2D& graphics, std::int32_t mode) const {
    // The scene has one kind at a time, so at most one of the two calls in draw2D paints.
    if (scene_.darkening.kind != mode) {
        return;
    }
    // Clamped while still signed: a negative alpha would otherwise wrap to a large unsigned value.
    const auto alpha = static_cast<std::uint32_t>(std::clamp(scene_.getDarkeningAlpha(), 0, 255));
    fillScreen(graphics, Color::fromArgb(alpha, 0, 0, 0));
}

void GameInfoPanel::drawArtsSlots(vx::game::Graphics2D& graphics, const PlayerCharacter& player) const {
    for (std::int32_t i = 0; i < PlayerCharacter::artsSlotCount; ++i) {
        const ArtsSlotPlace place = artsSlotPlaces[i];
        // Made anew for each slot, so the grey of one does not carry over to the next.
        ScopedTint tint(graphics);
        // A slot is greyed when the gauge is empty or when the current chain already contains it.
        if (player.gauge <= 0 || player.chainContains(i)) {
            tint.grey(64);
        }
        put(graphics, player.getArtsIcon(i), place.x, place.y);
        put(graphics, artsFrames_[static_cast<std::size_t>(player.isSera ? i : 6 + i)], place.x, place.y);
    }
}

void GameInfoPanel::drawPlates(vx::game::Graphics2D& graphics) const {
    put(graphics, back_, 0, 0);
    put(graphics, scene_.seraActive() ? seraBack_ : sakiBack_, 0, 0);
    put(graphics, gradLine_, 16, 64);
    put(graphics, gradSub_, 96, 40);
    // Each bar back sits one pixel right of and below the fill that drawBars places over it, for
    // example 137, 73 against 136, 72. Move them together.
    put(graphics, barBack_, 137, 73);
    put(graphics, barBack_, 157, 93);
    put(graphics, barBackSub_, 173, 45);
    put(graphics, barBackSub_, 185, 53);
}

namespace {

void drawBar(vx::game::Graphics2D& g, std::int32_t value, std::int32_t maximum, std::int32_t fullWidth,
             std::int32_t height, float x, float y, const ImagePtr& fill, const ImagePtr& negative) {
    // barFill decides both the width and the sign; a value it reports as negative is drawn with
    // the other picture instead of vanishing.
    const BarFill part = barFill(value, maximum, fullWidth);
    region(g, part.negative ? negative : fill, part.width, height, x, y);
}

} // namespace

void GameInfoPanel::drawBars(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                             const PlayerCharacter& partner) const {
    // The drained part under the fill.
    region(graphics, hpBarDark_, hpBarShown_, 7, 136, 72);
    // Only the player's hp has a drained part beneath it; the other three bars show their current
    // value alone.
    drawBar(graphics, player.hp, player.maxHp, mainBarWidth, 7, 136, 72, hpBar_, hpBarDark_);
    drawBar(graphics, player.gauge, player.gaugeMax, mainBarWidth, 7, 156, 92, spBar_, spBarDark_);
    drawBar(graphics, partner.hp, partner.maxHp, 64, 3, 172, 44, hpBarSub_, hpBarSubDark_);
    drawBar(graphics, partner.gauge, partner.gaugeMax, 64, 3, 184, 52, spBarSub_, spBarSubDark_);
}

void GameInfoPanel::drawGlyph(vx::game::Graphics2D& graphics, std::int32_t glyph, float x, float y,
                              std::int32_t colour) const {
    // Neither index is checked: glyph must be 0 to 13 and colour one of GlyphColour.
    put(graphics, glyphs_[static_cast<std::size_t>(colour)][static_cast<std::size_t>(glyph)], x, y);
}

void GameInfoPanel::drawNumber(vx::game::Graphics2D& graphics, std::int32_t value, float startX, float y,
                               std::int32_t colour) const {
    const std::int32_t count = hudDigitCount(value);
    // Digits come out lowest first but are placed from startX rightwards. With a count of 3, 305
    // at 171 puts 5 at 189, 0 at 180 and 3 at 171. Each has a black copy one pixel right and down
    // as its shadow.
    for (std::int32_t i = 0; i < count; ++i, value /= 10) {
        const float x = startX + 9.0f * static_cast<float>(count - 1 - i);
        drawGlyph(graphics, value % 10, x + 1, y + 1, black);
        drawGlyph(graphics, value % 10, x, y, colour);
    }
}

void GameInfoPanel::drawNumbers(vx::game::Graphics2D& graphics, const PlayerCharacter& player) const {
    // With a maximum of 1000, 300 hp is white, 299 yellow and 0 red. The hp decides the colour of
    // the gauge row as well.
    const std::int32_t colour = hpRatio(player) >= 0.3f ? white : player.hp > 0 ? yellow : red;
    struct Label {
        std::int32_t glyph;
        float x;
        float y;
    };
    constexpr Label labels[] = {{glyphH, 144, 64}, {glyphP, 153, 64}, {glyphSlash, 207, 64},
                                {glyphS, 164, 84}, {glyphP, 173, 84}, {glyphSlash, 227, 84}};
    for (std::size_t row = 0; row < 2; ++row) {
        // The three shadows go first, so that none of them falls on a neighbouring label already
        // drawn.
        for (std::size_t i = 3 * row; i < 3 * row + 3; ++i) {
            drawGlyph(graphics, labels[i].glyph, labels[i].x + 1, labels[i].y + 1, black);
        }
        for (std::size_t i = 3 * row; i < 3 * row + 3; ++i) {
            drawGlyph(graphics, labels[i].glyph, labels[i].x, labels[i].y, colour);
        }
        if (row == 0) {
            // The current value starts so that its digits, 9 pixels each, end at the slash: four
            // from 171 reach 207 in this row, three from 200 reach 227 in the other. Negative
            // values are shown as 0.
            drawNumber(graphics, player.maxHp, 216, 64, colour);
            drawNumber(graphics, std::max(player.hp, 0), 171, 64, colour);
        } else {
            drawNumber(graphics, player.gaugeMax, 236, 84, colour);
            drawNumber(graphics, std::max(player.gauge, 0), 200, 84, colour);
        }
    }
}

void GameInfoPanel::drawExGauge(vx::game::Graphics2D& graphics) const {
    put(graphics, exBack_, 4, 140);
    if (scene_.exGauge > 0) {
        const float share =
            static_cast<float>(scene_.exGauge) / static_cast<float>(std::max(scene_.exGaugeMax, 1));
        // The full bar is 144 pixels, so 50 of 100 gives 72. The frame is drawn afterwards and
        // lies over its edges.
        region(graphics, exBar_, static_cast<std::int32_t>(share * 144.0f), 6, 21, 158, true);
    }
    put(graphics, exFrame_, 4, 140);
}

namespace {

FaceState faceOf(const PlayerCharacter& heroine, bool comboed, std::int32_t shake) {
    return {heroine.hp, heroine.maxHp, comboed, heroine.exhausted, heroine.hurtFaceVariant, shake, 1};
}

void drawCell(vx::game::Graphics2D& g, const ImagePtr& sheet, const FacePlacement& face, std::uint32_t size) {
    if (sheet) {
        sheet->drawRegion(g, face.cellX, face.cellY, size, size, static_cast<float>(face.x),
                          static_cast<float>(face.y), false);
    }
}

} // namespace

void GameInfoPanel::drawFaces(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                              const PlayerCharacter& partner) const {
    // The two faces leave the combo state by different tests: the partner's when the body is at
    // rest, the player's as soon as downFrames rises above 0.
    const bool partnerComboed = partner.comboTimer >= 0 && !partner.bodyAtRest;
    drawCell(graphics, partner.getHeroineImage(5),
             partnerFace(faceOf(partner, partnerComboed, partnerShake_)), 64);
    FaceState face = faceOf(player, player.comboTimer >= 0 && player.downFrames <= 0, mainShake_);
    // Set for the main face only, whose placement also takes the partner's hp into account.
    face.partnerHp = partner.hp;
    drawCell(graphics, player.getHeroineImage(4), mainFace(face), 96);
}

void GameInfoPanel::drawChainCapacity(vx::game::Graphics2D& graphics) const {
    put(graphics, blackLine_, 16, 112);
    put(graphics, scene_.seraActive() ? seraName_ : sakiName_, 13, 112);
    put(graphics, ccMain_, 192, 116);
    auto digit = [](const std::array<ImagePtr, 6>& digits, std::int32_t n) {
        // There are pictures for 0 to 5 only; another count yields an empty image instead of
        // reading outside the array.
        return n >= 0 && n < 6 ? digits[static_cast<std::size_t>(n)] : ImagePtr{};
    };
    put(graphics, digit(ccMaxDigits_, scene_.chainSwapChargeMax), 280, 108);
    const ImagePtr current = digit(ccDigits_, scene_.chainSwapCharges);
    if (current && ccPop_ > 0) {
        // The factor runs 2.5, 2, 1.5, 1 as ccPop_ goes from 4 to 1. The point given is 32 pixels
        // right of and below the corner used for the plain digit.
        current->drawTransformed(graphics, 260, 140, static_cast<float>(ccPop_ + 1) * 0.5f, 0.0f, false);
    } else {
        put(graphics, current, 228, 108);
    }
}

void GameInfoPanel::drawEnemyGauge(vx::game::Graphics2D& graphics, const PlayerCharacter& player) const {
    const vx::SharedPtr<Enemy> enemy = targetEnemy(player);
    // The gauge needs a locked-on enemy and disappears at game over.
    if (!enemy || scene_.gameOver) {
        return;
    }
    put(graphics, gradEnemy_, 561, 48);
    put(graphics, barBackEnemy_, 594, 65);
    region(graphics, hpBarEnemyDark_, enemyBarShown_, 3, 593, 64);
    drawBar(graphics, enemy->hp, enemy->maxHp, enemyBarWidth, 3, 593, 64, hpBarEnemy_, hpBarEnemyDark_);
    // Added in 64 bits, so two large armour values cannot overflow.
    const std::int64_t armour = std::int64_t{enemy->armour} + enemy->extraArmour;
    if (armour > 0) {
        // One pixel per point: 40 armour covers 40 pixels of the hp bar beneath, and anything from
        // 128 up covers all of it.
        const float share = std::min(static_cast<float>(armour) / 128.0f, 1.0f);
        region(graphics, armorBarEnemy_, static_cast<std::int32_t>(share * 128.0f), 3, 593, 64);
    }
    graphics.drawImage(enemy->getPortrait(), true, 736, 8);
}

void GameInfoPanel::drawStruggle(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                                 const PlayerCharacter& partner) const {
    float share = 0.0f;
    ImagePtr caption;
    // The player's own struggle comes first. With an escape factor of 50 and two holders the need
    // is 100, so a progress of 50 fills half, 227 of 454 pixels.
    if (player.isBound() && player.hp > 0) {
        // Unclamped: a struggle past its need overfills.
        share = static_cast<float>(player.struggleProgress) /
                static_cast<float>(std::max(player.escapeFactor * player.bindHolders, 1));
        caption = gachaText_;
    } else {
        const float dx = player.x - partner.x;
        const float dy = player.y - partner.y;
        // Reviving needs a living player, a partner at 0 hp or below and less than about 632 units
        // between them; the squared distance saves a root.
        if (dx * dx + dy * dy >= 400000.0f || partner.hp > 0 || player.hp <= 0) {
            return;
        }
        // hp is 0 or negative here, so the need is at least 120 and grows with the excess damage:
        // at -80 hp it is 140.
        const float need = 120.0f - static_cast<float>(partner.hp / 4);
        share = std::min(static_cast<float>(partner.revivalProgress) / need, 1.0f);
        caption = gachaText2_;
    }
    put(graphics, gachaBack_, 144, 160);
    region(graphics, gachaBar_, static_cast<std::int32_t>(share * 454.0f), 29, 173, 171);
    put(graphics, caption, 144, 160);
}

namespace {

// The digits and labels are references, so a layout may not outlive the panel members it was built
// from. hitsX and damageX place the lowest digit; higher ones extend to the left.
struct ComboLayout {
    const std::array<ImagePtr, 10>& digits;
    const ImagePtr& label1;
    const ImagePtr& label2;
    float label1X;
    float hitsX;
    float label2X;
    float damageX;
    float direction; // -1 slides left, +1 right
};

void drawCombo(vx::game::Graphics2D& g, const ComboLayout& layout, std::int32_t timer, std::int32_t hits,
               std::int32_t damage) {
    if (timer <= 0) {
        return;
    }
    const ComboFade fade = comboFade(timer);
    ScopedTint tint(g);
    tint.scaleAlpha(fade.alpha);
    // One offset moves labels and digits together, so the group keeps its shape while it slides.
    const float o = layout.direction * static_cast<float>(fade.offset);
    g.drawImage(layout.label1, false, layout.label1X + o, 208);
    eachDigit(hits, [&](std::int32_t d, std::int32_t i) {
        // The step of 25 is narrower than the 32 pixel cell, so neighbouring cells overlap. For
        // the enemy's 12 hits, 2 lands at 65 and 1 at 40.
        g.drawImage(layout.digits[static_cast<std::size_t>(d)], false,
                    layout.hitsX + o - 25.0f * static_cast<float>(i), 194);
    });
    g.drawImage(layout.label2, false, layout.label2X + o, 202);
    eachDigit(damage, [&](std::int32_t d, std::int32_t i) {
        const float left = layout.damageX + o - 18.0f * static_cast<float>(i);
        // The damage reuses the same digits, reduced from 32 by 48 to 18 by 27.
        layout.digits[static_cast<std::size_t>(d)]->drawStretched(g, left, 199, left + 18.0f, 226);
    });
}

} // namespace

void GameInfoPanel::drawCombos(vx::game::Graphics2D& graphics) const {
    // The enemy's combo stands on the left and slides left; the player's uses the same spacing 400
    // pixels further right and slides right.
    drawCombo(graphics, {bigDigits_, leftLabel_, rightLabel_, 90, 65, 282, 262, -1.0f}, enemyComboTimer_,
              enemyComboHits_, enemyComboDamage_);
    drawCombo(graphics, {bigDigits2_, leftLabel2_, rightLabel2_, 490, 465, 682, 662, 1.0f}, playerComboTimer_,
              playerComboHits_, playerComboDamage_);
}

void GameInfoPanel::drawNoticeOrTutorial(vx::game::Graphics2D& graphics) const {
    // A notice takes the place of the tutorial box; the box returns once the timer reaches 0.
    if (noticeTimer_ > 0) {
        const float x = noticeSlide(noticeTimer_);
        put(graphics, blackGrad_, x - 240.0f, 540);
        put(graphics, noticeText_, x - 230.0f, 542);
        return;
    }
    if (tutorialPage_ < 0 || tutorialLines_.empty()) {
        return;
    }
    const auto n = static_cast<std::int32_t>(tutorialLines_.size());
    {
        // The block ends the tint before the lines are drawn, so only the frame is made
        // translucent.
        ScopedTint tint(graphics);
        tint.scaleAlpha(192);
        put(graphics, tutorialFrame_, 10, static_cast<float>(tutorialBoxTop(n)));
    }
    for (std::int32_t k = 0; k < n; ++k) {
        put(graphics, tutorialLines_[static_cast<std::size_t>(k)], 18,
            static_cast<float>(tutorialLineTop(n, k)));
    }
}

void GameInfoPanel::drawPinch(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                              const PlayerCharacter& partner) const {
    // Shown when the player is under 30 percent hp, the limit at which the numbers change colour,
    // or when the partner has none left.
    if (hpRatio(player) >= 0.3f && partner.hp > 0) {
        return;
    }
    graphics.blendMode = 3;
    put(graphics, pinch_, 0, 0);
    graphics.blendMode = 0;
}

void GameInfoPanel::drawFps(vx::game::Graphics2D& graphics) const {
    // The statics are made on the first draw and kept. The font has to come first, as the digit,
    // point and unit images are built with it.
    static vx::game::Font* const fpsFont = font(u"ＭＳ ゴシック", 15, 1);
    static const std::array<ImagePtr, 10> digits = [] {
        std::array<ImagePtr, 10> made;
        for (std::size_t d = 0; d < made.size(); ++d) {
            made[d] = text(vx::WString(1, static_cast<char16_t>(u'0' + d)), fpsFont, Color(0xFFFFFFFF));
        }
        return made;
    }();
    static const ImagePtr point = text(u".", fpsFont, Color(0xFFFFFFFF));
    static const ImagePtr unit = text(u"fps", fpsFont, Color(0xFFFFFFFF));
    const std::int32_t v = fpsHundredths(fps_);
    // For 5994 the whole part 59 runs leftwards from 730, with 9 there and 5 at 720; after the
    // point come 9 at 745 and 4 at 755.
    eachDigit(v / 100, [&](std::int32_t d, std::int32_t i) {
        put(graphics, digits[static_cast<std::size_t>(d)], 730.0f - 10.0f * static_cast<float>(i), 580);
    });
    put(graphics, point, 740, 580);
    put(graphics, digits[static_cast<std::size_t>(v / 10 % 10)], 745, 580);
    put(graphics, digits[static_cast<std::size_t>(v % 10)], 755, 580);
    put(graphics, unit, 765, 580);
}

} // namespace tesk
