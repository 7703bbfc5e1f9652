#pragma once
// Static facade over one allocator object: the object is made on first use and registered with the
// allocator registry, which destroys it at the very end of the program. Main thread only, no lock.
#include "engine/core/AllocatorDestructManager.h"

#include <cstddef>

namespace vx {

template <class ObjAllocator, class Registry = detail::AllocatorDestructManager>
class ObjAllocatorToStaticAllocator {
public:
    using Object = ObjAllocator;
    static constexpr std::size_t alignment = ObjAllocator::alignment;

    static ObjAllocator& instance() {
        if (object_ == nullptr) [[unlikely]]
            create();
        return *object_;
    }

    static void* allocate(std::size_t bytes) { return instance().allocate(bytes); }

    static void deallocate(void* pointer, std::size_t bytes) noexcept {
        if (pointer != nullptr)
            instance().deallocate(pointer, bytes);
    }

private:
    static void create() {
        auto* object = new ObjAllocator();
        object_ = object;
        Registry::registerExecutor(new detail::AllocatorDestructManager::Executor<ObjAllocator>(object));
    }

    static inline ObjAllocator* object_ = nullptr;
};

namespace detail {

// True for the facades above: allocators whose object must exist before another registers.
template <class StaticAllocator>
concept HasAllocatorInstance = requires {
    StaticAllocator::instance();
};

} // namespace detail

} // namespace vx
