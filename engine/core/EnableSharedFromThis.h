#pragma once
// Base of objects that hand out counted pointers to themselves. makeShared fills the weak self after
// construction, so no constructor may ask for it; inside the destructor it yields an empty pointer.
#include "engine/core/SharedPtr.h"

namespace vx {

namespace detail {
struct WeakSelf;
} // namespace detail

template <class T, int N = 0>
class EnableSharedFromThis {
public:
    SharedPtr<T, N> sharedFromThis() { return weakSelf_.lock(); }
    SharedPtr<const T, N> sharedFromThis() const { return weakSelf_.lock(); }

protected:
    EnableSharedFromThis() noexcept = default;
    // A copy is a new object: it gets a weak self of its own, not the original's.
    EnableSharedFromThis(const EnableSharedFromThis&) noexcept {}
    EnableSharedFromThis& operator=(const EnableSharedFromThis&) noexcept { return *this; }
    ~EnableSharedFromThis() = default;

private:
    friend struct detail::WeakSelf;
    WeakPtr<T, N> weakSelf_;
};

} // namespace vx
