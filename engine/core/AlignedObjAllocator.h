#pragma once
// Byte-count interface over a TLSF object: raises every request to a payload size that keeps the
// payload 8-byte aligned, and sends requests larger than an area straight to the area source.
#include <boost/noncopyable.hpp>

#include <algorithm>
#include <cstddef>

namespace vx {

template <class Impl>
class AlignedObjAllocator : boost::noncopyable {
public:
    using Source = typename Impl::Source;
    static constexpr std::size_t alignment = Impl::alignment;
    static constexpr std::size_t maxPayload = Impl::maxPayload;

    // The smallest size of at least n and at least the minimum that leaves 4 when divided by 8.
    static constexpr std::size_t adjustedSize(std::size_t bytes) noexcept {
        return std::max(Impl::minPayload, ((bytes + 4 + 7) & ~std::size_t{7}) - 4);
    }

    void* allocate(std::size_t bytes) {
        if (bytes > maxPayload)
            return Source::allocate(bytes);
        return impl_.allocate(adjustedSize(bytes));
    }

    // The caller passes the same byte count as at allocation.
    void deallocate(void* pointer, std::size_t bytes) noexcept {
        if (bytes > maxPayload)
            Source::deallocate(pointer, bytes);
        else
            impl_.deallocate(pointer);
    }

    Impl& impl() noexcept { return impl_; }
    const Impl& impl() const noexcept { return impl_; }

private:
    Impl impl_;
};

} // namespace vx
