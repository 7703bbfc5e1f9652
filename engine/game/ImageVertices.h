#pragma once
// What the images that remap texture coordinates share: room for a copy of a vertex run (runs of
// up to 511 vertices stay on the stack, longer ones go to the heap for the duration of the call)
// and the hand-over of a run to another image in 2D or in 3D.
#include "engine/game/Image.h"

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

namespace vx::game::detail {

template <class V>
class VertexScratch {
    static_assert(std::is_trivially_copyable_v<V> && std::is_trivially_destructible_v<V>);

public:
    static constexpr std::size_t localCapacity = 511;

    // A copy of the run, to be changed in place.
    explicit VertexScratch(std::span<const V> source) : count_(source.size()) {
        V* target = reinterpret_cast<V*>(local_);
        if (count_ > localCapacity) {
            heap_ = std::make_unique_for_overwrite<V[]>(count_);
            target = heap_.get();
        }
        vertices_ = std::uninitialized_copy(source.begin(), source.end(), target) - count_;
    }
    VertexScratch(const VertexScratch&) = delete;
    VertexScratch& operator=(const VertexScratch&) = delete;

    std::span<V> vertices() { return {vertices_, count_}; }

private:
    std::size_t count_;
    V* vertices_ = nullptr;
    std::unique_ptr<V[]> heap_;
    alignas(V) unsigned char local_[localCapacity * sizeof(V)];
};

inline void passVertices(Image& image, Graphics2D& graphics, std::span<const Vertex2D> vertices,
                         std::uint32_t type) {
    image.drawVertices(graphics, vertices, type);
}

inline void passVertices(Image& image, Graphics3D& graphics, std::span<const Vertex3D> vertices,
                         std::uint32_t type) {
    image.drawVertices3D(graphics, vertices, type);
}

} // namespace vx::game::detail
