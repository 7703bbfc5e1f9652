#pragma once
// The system-memory textures every upload passes through, reused per size: the 16 sizes used
// last, most recent first. System-memory textures survive a lost device, so this cache takes no
// part in the lost-device protocol.
#include "engine/core/Singleton.h"
#include "platform/gfx/Resources.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace vx::game {

class StagingTextureCache : public Singleton<StagingTextureCache> {
public:
    static constexpr std::size_t capacity = 16;

    // A staging texture of exactly width x height, borrowed: the cache keeps the reference.
    platform::gfx::Texture* get(std::uint32_t width, std::uint32_t height);

private:
    friend Singleton<StagingTextureCache>;
    StagingTextureCache() = default;
    ~StagingTextureCache();

    struct Entry {
        platform::gfx::Texture* texture = nullptr; // one reference owned
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    // Moves entries 0 .. position - 1 one place back and puts entry at the front.
    void moveToFront(std::size_t position, const Entry& entry);

    std::mutex mutex_;
    std::array<Entry, capacity> entries_{};
};

} // namespace vx::game
