/*
 * Sets up a small ground enemy that alternates between crawling and hopping at the heroine.
 * decide() draws random numbers from the scene to choose a Walk, a Wait or a Tackle, and
 * onActivate() sets a first reaction when the worm wakes. Tackle shares the worm's own crawl
 * animation, which advanceAnimations() moves on, so the worm keeps its crawl cycle while it
 * prepares to hop.
 */
#include "game/enemies/Worm.h"

#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/game/AnimationImage.h"

#include <cmath>

namespace tesk {
namespace {

// The constructor of WormResource uses the WormImage value as the index, so order and number must
// match that enum.
constexpr const char16_t* imageFiles[] = {u"data/enemy/worm/worm.png", u"data/enemy/worm/PR.png"};

constexpr std::int32_t hitPoints = 30;
constexpr std::uint32_t cellSize = 128;
constexpr std::int32_t crawlFrames = 8;
constexpr SheetCell hurtCell{0, 128}; // also the hop pose
constexpr std::int32_t mana = 5;
constexpr std::int32_t dropItemId = 12;
constexpr std::int32_t dropPercent = 1;

constexpr float hopChance = 0.5f;
// Crawl towards her: randomInt(10, 100) frames at 2.5 + 1.5 v.
constexpr std::int32_t crawlMinFrames = 10;
constexpr std::int32_t crawlMaxFrames = 100;
constexpr float crawlSpeed = 2.5f;
constexpr float crawlSpeedRange = 1.5f;
constexpr float wakeCrawlSpeed = 4.0f;
constexpr std::int32_t wakeCrawlFrames = 10;
constexpr std::int32_t idleFrames = 60;
constexpr std::int32_t idleWaitFrames = 120;

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec hopSpec{1, 35, 5, 3, 20, 12, 6, 16, 10.0f, 12.0f};
constexpr HitRecipe hopHit{CommonSE::hitP04, 0.9f, CommonEffect::hit, 0, 0, 0.0f, 0.0f};
constexpr std::int32_t hopFrame = 60;
constexpr std::int32_t hopEnd = 90;
constexpr float hopVx = 6.0f;
constexpr float hopVy = 9.0f;
constexpr float attackStartVolume = 0.7f;

// Tackle plays its start sound in its constructor, so calling this is already audible; call it
// only for a hop that starts now.
vx::SharedPtr<EnemySkill> makeHop(Enemy& worm, const vx::SharedPtr<vx::game::AnimationImage>& animation) {
    return vx::makeShared<worm_skill::Tackle>(worm, animation);
}

} // namespace

namespace enemy {

WormResource::WormResource() {
    for (std::int32_t i = 0; i < WormImage::count; ++i) {
        setImage(i, vx::makeShared<vx::game::FileImage>(imageFiles[i]));
    }
}

Worm::Worm(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(WormResource::get()) {
    slidesInCombo = true;
    makeBodyRect(x, y);
    knockDownOnLanding = false;
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(WormImage::sheet);
    crawlAnimation = cellAnimation(sheet, {{0, 0}, {128, 0}, {256, 0}, {384, 0}}, cellSize, crawlFrames);
    hurtImage = cellImage(sheet, hurtCell, cellSize);
    portrait = resource->getImage(WormImage::portrait);
}

void Worm::draw(vx::game::Graphics3D& graphics) {
    drawBody(graphics, hurtImage, crawlAnimation, dynamic_cast<worm_skill::Tackle*>(skill.get()) != nullptr);
}

void Worm::onActivate() {
    // The worm does not react on a layer that is not the active one, nor until layerFrames has
    // passed wakeLayerFrames.
    if (layer != scene->activeLayer || scene->layerFrames <= wakeLayerFrames) {
        return;
    }
    if (std::abs(heroineDx()) < attackRange) {
        setSkill(makeHop(*this, crawlAnimation));
    } else {
        setSkill(vx::makeShared<Walk>(*this, towardHeroine(wakeCrawlSpeed), wakeCrawlFrames));
    }
}

void Worm::decide() {
    if (!active) {
        const std::int32_t r = scene->randomInt(0, 2);
        if (r == 2) {
            setSkill(vx::makeShared<Wait>(*this, idleWaitFrames));
        } else {
            setSkill(vx::makeShared<Walk>(*this, r == 0 ? crawlSpeed : -crawlSpeed, idleFrames));
        }
        return;
    }
    const float dx = heroineDx();
    // The random number is drawn only when she is nearer than 200, as && stops at the first false;
    // swapping the tests would change how many numbers the scene hands out.
    if (std::abs(dx) < attackRange && scene->randomFloat() < hopChance) {
        facingLeft = dx < 0.0f;
        setSkill(makeHop(*this, crawlAnimation));
        return;
    }
    // Both draws go into locals, which fixes their order; C++ leaves the evaluation order of
    // function arguments open. With v = 0.5 the speed is 3.25.
    const std::int32_t frames = scene->randomInt(crawlMinFrames, crawlMaxFrames);
    const float v = scene->randomFloat();
    setSkill(vx::makeShared<Walk>(*this, towardHeroine(crawlSpeed + crawlSpeedRange * v), frames));
}

void Worm::defeatSteps() {
    dropMana(mana);
    dropItem(dropItemId, dropPercent);
    showDefeat();
}

void Worm::advanceAnimations() {
    crawlAnimation->advance();
}

} // namespace enemy

namespace worm_skill {

Tackle::Tackle(Enemy& owner, vx::SharedPtr<vx::game::AnimationImage> crawlAnimation)
    : EnemySkill(owner), crawlAnimation(std::move(crawlAnimation)),
      sheet(enemy::WormResource::get()->getImage(enemy::WormImage::sheet)) {
    playSE(CommonSE::swing29, attackStartVolume);
    // The callback captures this and looks up attackRect when the hit happens, by which time the
    // member is set. It must not run after the Tackle is gone. this->owner names the member, since
    // the parameter of the same name hides it. Rectangles of other kinds are ignored.
    attackRect = makeEnemyAttack(owner, hopSpec, [this](const DefenceRect& rect) {
        if (rect.kind == RectKind::player) {
            this->owner->landHit(*attackRect, hopHit);
        }
    });
}

// Decides both the attack box and the pose, so the two stay in step: a worm that lands before
// frame 90 stops hurting and shows its crawl animation again.
bool Tackle::hopping() const {
    return frame >= hopFrame && frame < hopEnd && !owner->onGround();
}

void Tackle::update() {
    ++frame;
    Enemy& worm = *owner;
    // The speeds are set in this one frame only; setting them again later would launch the worm
    // anew in mid-hop.
    if (frame == hopFrame) {
        worm.vx = worm.facingLeft ? -hopVx : hopVx;
        worm.vy = hopVy;
    }
    if (frame >= hopEnd) {
        worm.endSkill();
    }
}

void Tackle::registerRects() {
    owner->registerBodyRects();
    if (hopping()) {
        attackRect->setRect(owner->bodyBox());
        owner->addAttackRect(attackRect);
    }
}

void Tackle::draw(vx::game::Graphics3D& graphics) {
    const vx::SharedPtr<vx::game::Image> image =
        hopping() ? cellImage(sheet, hurtCell, cellSize) : vx::SharedPtr<vx::game::Image>(crawlAnimation);
    owner->drawSprite(graphics, image, owner->facingLeft);
}

} // namespace worm_skill

} // namespace tesk
