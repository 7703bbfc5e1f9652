#pragma once
// makeShared: the object and its control block in one allocation, the block's storage chosen by its
// size and flavour (engine/core/BlockAllocator.h).
#include "engine/core/BlockAllocator.h"
#include "engine/core/EnableSharedFromThis.h"
#include "engine/core/ObjCounter.h"
#include "engine/core/SharedPtr.h"

#include <utility>

namespace vx {
namespace detail {

// The default allocator argument of makeShared: storage by the block's size.
struct ByBlockSize {};

template <class T, int N, class Allocator>
struct MakeSharedBlock {
    using type = ObjCounter<T, N, Allocator>;
};

template <class T, int N>
struct MakeSharedBlock<T, N, ByBlockSize> {
    using type = ObjCounter<T, N, BlockAllocator<sizeof(ObjCounter<T, N, NormalStaticAllocator>), N>>;
};

struct WeakSelf {
    template <class X, int M, class T, int N>
    static void fill(EnableSharedFromThis<X, M>* self, const SharedPtr<T, N>& owner) noexcept {
        static_assert(M == N, "the weak self must have the flavour of the object's block");
        // Assigning the block it already holds changes nothing.
        self->weakSelf_ = WeakPtr<X, N>(owner);
    }

    static void fill(const volatile void*, const auto&) noexcept {}
};

} // namespace detail

// Allocator is for tests that count allocations; everything else takes the default.
template <class T, int N = 0, class Allocator = detail::ByBlockSize, class... Args>
SharedPtr<T, N> makeShared(Args&&... args) {
    using Block = typename detail::MakeSharedBlock<T, N, Allocator>::type;
    auto* block = new Block(std::forward<Args>(args)...);
    SharedPtr<T, N> result(block->object(), block, detail::adoptUse);
    detail::WeakSelf::fill(block->object(), result);
    return result;
}

} // namespace vx
