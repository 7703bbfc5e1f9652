#pragma once
// The two control blocks: ObjCounter holds the object itself right after the counts (one allocation
// for both); PtrCounter holds a pointer to an existing object and the deleter that ends it.
#include "engine/core/CounterObjBase.h"
#include "engine/core/CustomAllocationObj.h"
#include "engine/core/FunctionCompressor.h"

#include <memory>
#include <utility>

namespace vx {

template <class T, int N, class Allocator>
class ObjCounter final : public CounterObjBase<N>,
                         public CustomAllocationObj<ObjCounter<T, N, Allocator>, Allocator> {
public:
    // A throwing constructor of T leaves nothing behind: new gives the storage back.
    template <class... Args>
    explicit ObjCounter(Args&&... args) : object_(std::forward<Args>(args)...) {}

    // The object was ended by dispose.
    ~ObjCounter() override {}

    T* object() noexcept { return std::addressof(object_); }

    void dispose() noexcept override { object_.~T(); }

private:
    union {
        T object_;
    };
};

template <class T, class Deleter, int N, class Allocator>
class PtrCounter final : public CounterObjBase<N>,
                         public CustomAllocationObj<PtrCounter<T, Deleter, N, Allocator>, Allocator>,
                         private detail::FunctionCompressorImpl<Deleter, 1> {
    using Compressor = detail::FunctionCompressorImpl<Deleter, 1>;

public:
    PtrCounter(T* pointer, Deleter deleter) : Compressor(std::move(deleter)), pointer_(pointer) {}

    void dispose() noexcept override { this->function()(pointer_); }

private:
    T* pointer_;
};

} // namespace vx
