#pragma once
// Control block of the counted pointers: a use count, a weak count (weak holders plus one held
// jointly by all owners) and the two operations that end the object and free the block.
// N = 0: plain counts, main thread only. N = 1: atomic counts, shared with the sound threads.
#include <boost/noncopyable.hpp>

#include <atomic>
#include <cstdint>

namespace vx {
namespace detail {

template <int N>
class Count;

template <>
class Count<0> {
public:
    std::int32_t load() const noexcept { return value_; }
    std::int32_t increment() noexcept { return value_++; }
    std::int32_t decrement() noexcept { return value_--; }
    bool incrementUnlessZero() noexcept {
        if (value_ == 0)
            return false;
        ++value_;
        return true;
    }

private:
    std::int32_t value_ = 1;
};

// Each change is one read-modify-write that yields the old value; the thread that takes a count
// from 1 to 0 alone runs what follows.
template <>
class Count<1> {
public:
    std::int32_t load() const noexcept { return value_.load(std::memory_order_acquire); }
    std::int32_t increment() noexcept { return value_.fetch_add(1, std::memory_order_relaxed); }
    std::int32_t decrement() noexcept { return value_.fetch_sub(1, std::memory_order_acq_rel); }
    // A weak holder must never revive an object whose last owner is already gone.
    bool incrementUnlessZero() noexcept {
        std::int32_t old = value_.load(std::memory_order_relaxed);
        while (old != 0) {
            if (value_.compare_exchange_weak(old, old + 1, std::memory_order_acq_rel,
                                             std::memory_order_relaxed))
                return true;
        }
        return false;
    }

private:
    std::atomic<std::int32_t> value_{1};
};

} // namespace detail

template <int N>
class CounterObjBase : boost::noncopyable {
    static_assert(N == 0 || N == 1, "0: plain counts, 1: atomic counts");

public:
    CounterObjBase() = default;

    // Ends the held object; runs once, when the use count drops from 1 to 0.
    virtual void dispose() noexcept = 0;
    // Frees the block through its class's allocator; runs once, when the weak count drops from 1 to 0.
    virtual void destroy() noexcept { delete this; }
    virtual ~CounterObjBase() = default;

    std::int32_t useCount() const noexcept { return use_.load(); }
    std::int32_t weakCount() const noexcept { return weak_.load(); }

    void addUse() noexcept { use_.increment(); }
    void addWeak() noexcept { weak_.increment(); }
    // For weak holders: takes a use only while the object lives.
    bool tryAddUse() noexcept { return use_.incrementUnlessZero(); }

    void releaseUse() noexcept {
        if (use_.decrement() == 1) {
            dispose();
            releaseWeak();
        }
    }

    void releaseWeak() noexcept {
        if (weak_.decrement() == 1)
            destroy();
    }

private:
    detail::Count<N> use_;
    detail::Count<N> weak_;
};

} // namespace vx
