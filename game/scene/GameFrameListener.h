#pragma once
// Base of the scene objects that only count frames and then act on the scene (hit-stop, delayed
// events, tutorial messages). They live in the scene's listener list, are never drawn and never
// meet the terrain; clearing alive makes the scene drop one at the end of the frame.
#include <boost/noncopyable.hpp>

namespace tesk {

class GameScene;

class GameFrameListener : private boost::noncopyable {
public:
    explicit GameFrameListener(GameScene& scene) : scene(&scene) {}
    virtual ~GameFrameListener() = default;

    // Once per scene frame, except in frozen and time-stopped frames.
    virtual void onFrame() = 0;

    GameScene* scene; // borrowed
    bool alive = true;
};

} // namespace tesk
