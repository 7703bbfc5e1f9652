#pragma once
// Opens the world map over the game; it ends by changing the stage.
namespace tesk {

class GameScene;

void openWorldMap(GameScene& scene);

} // namespace tesk
