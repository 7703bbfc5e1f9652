#pragma once
// The characters one attack has already hit, each with the play frame of the hit, so the attack
// does not hit them again on every frame. An entry keeps its character alive.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesk {

class Character;
class GameScene;

class CollisionHistory {
public:
    // Dated by the scene's play frames.
    explicit CollisionHistory(GameScene& scene);
    // Dated by another frame counter, which outlives the history.
    explicit CollisionHistory(const std::int32_t& frames) : frames_(&frames) {}

    void add(vx::SharedPtr<Character> character);
    // Drops every entry older than frames, keeping the order of the rest: a character hit at
    // frame f can be hit again from f + frames + 1 on.
    void forgetOlderThan(std::int32_t frames);
    bool contains(const Character* character) const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    // Every entry one frame younger: the frames of a hit-stop do not age the hits.
    void delayOneFrame();

private:
    struct Entry {
        vx::SharedPtr<Character> character;
        std::int32_t frame;
    };
    std::int32_t now() const { return *frames_; }

    const std::int32_t* frames_;
    std::vector<Entry, vx::AllocatorForSTL<Entry>> entries_;
};

} // namespace tesk
