#pragma once
// The in-game panel: owns the scene of one save slot, builds it on its first update, keeps the
// heads-up display as its child, opens the in-game menu and the game-over screen, and steps the
// scene while it is the front-most panel.
#include "GameScene.h"

#include "engine/game/Panel.h"

#include <optional>

namespace tesk {

class GamePanel final : public vx::game::Panel {
public:
    explicit GamePanel(int saveSlot) : saveSlot_(saveSlot) {}
    ~GamePanel() = default;

    void update() override;
    void draw3D(vx::game::Graphics3D& graphics) override;
    void draw2D(vx::game::Graphics2D& graphics) override;

    // Empty until the first update.
    GameScene* scene() { return scene_ ? &*scene_ : nullptr; }
    int saveSlot() const { return saveSlot_; }

private:
    std::optional<GameScene> scene_;
    int saveSlot_;
};

} // namespace tesk
