#pragma once
// Counted pointer and its weak companion over a control block (CounterObjBase). N = 0 for objects of
// the main thread, N = 1 (atomic counts, heap blocks) for objects shared with the sound threads;
// the two flavours are distinct types. Objects are made with makeShared (engine/core/MakeShared.h).
#include "engine/core/BlockAllocator.h"
#include "engine/core/CounterObjBase.h"
#include "engine/core/ObjCounter.h"

#include <cassert>
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace vx {

template <class T, int N = 0>
class SharedPtr;
template <class T, int N = 0>
class WeakPtr;

namespace detail {

// Tag of the constructor that takes over a use already counted in the block.
struct AdoptUse {};
inline constexpr AdoptUse adoptUse{};

struct UseCount {
    template <int N>
    static void add(CounterObjBase<N>& counter) noexcept {
        counter.addUse();
    }
    template <int N>
    static void release(CounterObjBase<N>& counter) noexcept {
        counter.releaseUse();
    }
};

struct WeakCount {
    template <int N>
    static void add(CounterObjBase<N>& counter) noexcept {
        counter.addWeak();
    }
    template <int N>
    static void release(CounterObjBase<N>& counter) noexcept {
        counter.releaseWeak();
    }
};

// U* converts to T*: U is T or derives from it.
template <class U, class T>
concept PointsInto = std::convertible_to<U*, T*>;

// The two fields of a counted or a weak pointer and the counting both share; Count picks the count.
template <class T, int N, class Count>
class CountedRef {
public:
    CounterObjBase<N>* counter() const noexcept { return counter_; }

protected:
    constexpr CountedRef() noexcept = default;
    CountedRef(T* object, CounterObjBase<N>* counter) noexcept : object_(object), counter_(counter) {}
    CountedRef(const CountedRef& other) noexcept { shareFrom(other); }
    CountedRef(CountedRef&& other) noexcept { take(other); }
    CountedRef& operator=(const CountedRef& other) noexcept {
        shareFrom(other);
        return *this;
    }
    CountedRef& operator=(CountedRef&& other) noexcept {
        take(other);
        return *this;
    }
    ~CountedRef() {
        if (counter_ != nullptr)
            Count::release(*counter_);
    }

    // Takes one more reference to the given block; nothing when that block is held already.
    void share(T* object, CounterObjBase<N>* counter) noexcept {
        if (counter == counter_)
            return;
        if (counter != nullptr)
            Count::add(*counter);
        replace(object, counter);
    }

    template <class U>
    void shareFrom(const CountedRef<U, N, Count>& source) noexcept {
        share(source.object_, source.counter_);
    }

    // Takes over the source's reference and empties it; nothing when both hold the same block, in
    // which case the source keeps its reference.
    template <class U>
    void take(CountedRef<U, N, Count>& source) noexcept {
        if (source.counter_ == counter_)
            return;
        T* object = std::exchange(source.object_, nullptr);
        replace(object, std::exchange(source.counter_, nullptr));
    }

    // Releases the held block only after the new fields are in place.
    void replace(T* object, CounterObjBase<N>* counter) noexcept {
        CounterObjBase<N>* old = std::exchange(counter_, counter);
        object_ = object;
        if (old != nullptr)
            Count::release(*old);
    }

    T* object_ = nullptr;
    CounterObjBase<N>* counter_ = nullptr;

private:
    template <class, int, class>
    friend class CountedRef;
};

} // namespace detail

// Copies, moves and assignments count through the base: assigning a pointer of the block already
// held changes nothing, and after such a move assignment the source keeps its reference.
template <class T, int N>
class SharedPtr : public detail::CountedRef<T, N, detail::UseCount> {
    using Base = detail::CountedRef<T, N, detail::UseCount>;

public:
    using element_type = T;

    constexpr SharedPtr() noexcept = default;
    constexpr SharedPtr(std::nullptr_t) noexcept {}

    // Owns an existing object; the deleter ends it when the last owner releases.
    template <detail::PointsInto<T> U, class Deleter>
    SharedPtr(U* pointer, Deleter deleter) : Base(pointer, nullptr) {
        using Probe = PtrCounter<U, Deleter, N, NormalStaticAllocator>;
        using Block = PtrCounter<U, Deleter, N, detail::BlockAllocator<sizeof(Probe), N>>;
        this->counter_ = new Block(pointer, std::move(deleter));
    }

    SharedPtr(T* object, CounterObjBase<N>* counter, detail::AdoptUse) noexcept : Base(object, counter) {}

    template <detail::PointsInto<T> U>
    SharedPtr(const SharedPtr<U, N>& other) noexcept {
        this->shareFrom(other);
    }

    template <detail::PointsInto<T> U>
    SharedPtr(SharedPtr<U, N>&& other) noexcept {
        this->take(other);
    }

    // Assigning a pointer of another type counts as assigning one of this type: no temporary that
    // would empty a moved source holding the same block.
    template <detail::PointsInto<T> U>
    SharedPtr& operator=(const SharedPtr<U, N>& other) noexcept {
        this->shareFrom(other);
        return *this;
    }

    template <detail::PointsInto<T> U>
    SharedPtr& operator=(SharedPtr<U, N>&& other) noexcept {
        this->take(other);
        return *this;
    }

    void reset() noexcept { this->replace(nullptr, nullptr); }

    T* get() const noexcept { return this->object_; }
    T* operator->() const noexcept {
        assert(this->object_ != nullptr);
        return this->object_;
    }
    T& operator*() const noexcept {
        assert(this->object_ != nullptr);
        return *this->object_;
    }
    explicit operator bool() const noexcept { return this->object_ != nullptr; }
};

template <class T, int N>
class WeakPtr : public detail::CountedRef<T, N, detail::WeakCount> {
public:
    constexpr WeakPtr() noexcept = default;

    template <detail::PointsInto<T> U>
    WeakPtr(const WeakPtr<U, N>& other) noexcept {
        this->shareFrom(other);
    }

    template <detail::PointsInto<T> U>
    WeakPtr(WeakPtr<U, N>&& other) noexcept {
        this->take(other);
    }

    template <detail::PointsInto<T> U>
    WeakPtr& operator=(const WeakPtr<U, N>& other) noexcept {
        this->shareFrom(other);
        return *this;
    }

    template <detail::PointsInto<T> U>
    WeakPtr& operator=(WeakPtr<U, N>&& other) noexcept {
        this->take(other);
        return *this;
    }

    template <detail::PointsInto<T> U>
    WeakPtr(const SharedPtr<U, N>& owner) noexcept {
        this->share(owner.get(), owner.counter());
    }

    void reset() noexcept { this->replace(nullptr, nullptr); }

    // An owner while the object lives, else an empty pointer.
    SharedPtr<T, N> lock() const noexcept {
        if (this->counter_ == nullptr || !this->counter_->tryAddUse())
            return {};
        return SharedPtr<T, N>(this->object_, this->counter_, detail::adoptUse);
    }
};

// A pointer to the same block when the object is a U, else an empty pointer (no count changes).
template <class U, class T, int N>
SharedPtr<U, N> dynamicPointerCast(const SharedPtr<T, N>& source) noexcept {
    U* object = source.counter() != nullptr ? dynamic_cast<U*>(source.get()) : nullptr;
    if (object == nullptr)
        return {};
    source.counter()->addUse();
    return SharedPtr<U, N>(object, source.counter(), detail::adoptUse);
}

template <class T, class U, int N>
bool operator==(const SharedPtr<T, N>& a, const SharedPtr<U, N>& b) noexcept {
    return a.get() == b.get();
}

template <class T, int N>
bool operator==(const SharedPtr<T, N>& a, std::nullptr_t) noexcept {
    return a.get() == nullptr;
}

template <class T, class U, int N>
auto operator<=>(const SharedPtr<T, N>& a, const SharedPtr<U, N>& b) noexcept {
    return std::compare_three_way{}(a.get(), b.get());
}

} // namespace vx

template <class T, int N>
struct std::hash<vx::SharedPtr<T, N>> {
    std::size_t operator()(const vx::SharedPtr<T, N>& pointer) const noexcept {
        return std::hash<T*>{}(pointer.get());
    }
};
