#pragma once
// The test's seam that keeps both heroines of the running game unbeatable: after every update of
// the panel tree their hit points are full again. Off, it leaves them alone.
#include "engine/game/FrameListener.h"

namespace tesk::test {

class Unbeatable final : public vx::game::FrameListener {
public:
    // On the application's update list for its lifetime.
    Unbeatable();
    ~Unbeatable();
    Unbeatable(const Unbeatable&) = delete;
    Unbeatable& operator=(const Unbeatable&) = delete;

    void onFrame() override;

    bool on = true;
};

} // namespace tesk::test
