#pragma once
// The heads-up display over the running game: both heroines' gauges and faces, the arts slots,
// the EX gauge, the chain capacity, the target's gauge and portrait, the struggle and help gauges,
// the combo counters, the frame rate, the item notice and the tutorial box. A child of the in-game
// panel; it is front-most exactly while that panel is.
#include "engine/core/SharedPtr.h"
#include "engine/game/Panel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vx::game {
class Image;
} // namespace vx::game

namespace tesk {

class Character;
class GameScene;
class PlayerCharacter;

class GameInfoPanel final : public vx::game::Panel {
public:
    static constexpr std::int32_t tutorialPageCount = 12;
    using ImagePtr = vx::SharedPtr<vx::game::Image>;

    explicit GameInfoPanel(GameScene& scene);
    ~GameInfoPanel() = default;

    void update() override;
    void draw2D(vx::game::Graphics2D& graphics) override;
    // The item's name slides in for 200 frames, replacing any notice running.
    void showItemNotice(std::int32_t itemId);

    // ---- state, for the tests
    std::int32_t hpBarShown() const { return hpBarShown_; }
    std::int32_t enemyBarShown() const { return enemyBarShown_; }
    std::int32_t enemyComboTimer() const { return enemyComboTimer_; }
    std::int32_t playerComboTimer() const { return playerComboTimer_; }
    std::int32_t noticeTimer() const { return noticeTimer_; }
    std::int32_t tutorialPage() const { return tutorialPage_; }
    std::size_t tutorialLineCount() const { return tutorialLines_.size(); }
    std::int32_t ccPop() const { return ccPop_; }
    float fps() const { return fps_; }

private:
    // update steps, in their order
    void updateTutorialPage();
    void updateMainBar(const PlayerCharacter& player);
    void updateTarget(const PlayerCharacter& player);
    void updatePlayerCombo(const PlayerCharacter& player);
    void updateFps();
    void updateShakes(const PlayerCharacter& player, const PlayerCharacter& partner);

    // draw steps
    void drawFlash(vx::game::Graphics2D& graphics) const;
    void drawDarkening(vx::game::Graphics2D& graphics, std::int32_t mode) const;
    void drawArtsSlots(vx::game::Graphics2D& graphics, const PlayerCharacter& player) const;
    void drawPlates(vx::game::Graphics2D& graphics) const;
    void drawBars(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                  const PlayerCharacter& partner) const;
    void drawNumbers(vx::game::Graphics2D& graphics, const PlayerCharacter& player) const;
    void drawExGauge(vx::game::Graphics2D& graphics) const;
    void drawFaces(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                   const PlayerCharacter& partner) const;
    void drawChainCapacity(vx::game::Graphics2D& graphics) const;
    void drawEnemyGauge(vx::game::Graphics2D& graphics, const PlayerCharacter& player) const;
    void drawStruggle(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                      const PlayerCharacter& partner) const;
    void drawCombos(vx::game::Graphics2D& graphics) const;
    void drawNoticeOrTutorial(vx::game::Graphics2D& graphics) const;
    void drawPinch(vx::game::Graphics2D& graphics, const PlayerCharacter& player,
                   const PlayerCharacter& partner) const;
    void drawFps(vx::game::Graphics2D& graphics) const;
    // The number rule: up to five digits from startX on a 9 px pitch, each over its black shadow.
    void drawNumber(vx::game::Graphics2D& graphics, std::int32_t value, float startX, float y,
                    std::int32_t colour) const;
    void drawGlyph(vx::game::Graphics2D& graphics, std::int32_t glyph, float x, float y,
                   std::int32_t colour) const;

    GameScene& scene_;

    // ---- plates, bars, gauges
    ImagePtr barBack_, barBackSub_, back_, seraBack_, sakiBack_, seraName_, sakiName_, blackLine_;
    ImagePtr gradLine_, gradSub_, gradEnemy_;
    ImagePtr hpBar_, hpBarDark_, hpBarSub_, hpBarSubDark_, spBar_, spBarDark_, spBarSub_, spBarSubDark_;
    ImagePtr barBackEnemy_, hpBarEnemy_, hpBarEnemyDark_, armorBarEnemy_;
    ImagePtr ccMain_;
    std::array<ImagePtr, 6> ccDigits_, ccMaxDigits_;
    ImagePtr exBack_, exBar_, exFrame_, pinch_, spBreakCross_;
    ImagePtr gachaBar_, gachaBack_, gachaText_, gachaText2_;
    ImagePtr blackGrad_, systemWindow_;
    std::array<ImagePtr, 12> artsFrames_;
    std::array<ImagePtr, 10> bigDigits_, bigDigits2_;
    ImagePtr leftLabel_, leftLabel2_, rightLabel_, rightLabel2_;
    // Digits, H, S, P and "/" in white, red, yellow and black.
    std::array<std::array<ImagePtr, 14>, 4> glyphs_;

    // ---- notice and tutorial
    ImagePtr noticeText_;
    std::int32_t noticeTimer_ = 0;
    std::int32_t tutorialPage_ = -1;
    std::vector<ImagePtr> tutorialLines_;
    ImagePtr tutorialFrame_; // the window of the page's line count

    // ---- bars, combos, shakes
    bool shownSeraActive_ = true;
    vx::WeakPtr<Character> lastTarget_;
    std::int32_t playerComboTimer_ = 0, playerComboHits_ = 0, playerComboDamage_ = 0;
    std::int32_t enemyComboTimer_ = 0, enemyComboHits_ = 0, enemyComboDamage_ = 0;
    std::int32_t hpBarShown_ = 0, hpBarTarget_ = 0;
    std::int32_t enemyBarShown_ = 0, enemyBarTarget_ = 0;
    std::int32_t mainShake_ = 0, partnerShake_ = 0;
    std::int32_t ccPop_ = 0;
    float fps_ = 0.0f;
};

} // namespace tesk
