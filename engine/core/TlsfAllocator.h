#pragma once
// Two-level segregated-fit allocator over fixed areas taken from a static allocator.
// Blocks carry a 4-byte header (payload size, bit 0 used, bit 1 previous block used); payload sizes
// leave 4 when divided by 8, so every payload is 8-byte aligned. Main thread only.
#include "engine/core/AlignedObjAllocator.h"
#include "engine/core/NormalStaticAllocator.h"
#include "engine/core/ObjAllocatorToStaticAllocator.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

namespace vx {
namespace detail {

// Lists, bitmaps and spare areas; the area source is left to TlsfObjAllocatorImpl.
template <unsigned AreaBits, unsigned SlBits>
class TlsfCore : boost::noncopyable {
public:
    static constexpr std::size_t areaSize = std::size_t{1} << AreaBits;
    // One block fills an area: 4 unused bytes, its header, and the end marker.
    static constexpr std::size_t maxPayload = areaSize - 12;
    // Room for the two list links and the footer of a free block.
    static constexpr std::size_t minPayload = 20;
    static constexpr unsigned slCount = 1u << SlBits;
    static constexpr unsigned flCount = AreaBits - SlBits;
    static constexpr int maxSpares = 2;

    TlsfCore();

    // A block of exactly `payload` bytes or more from the free lists, or null when none fits.
    void* allocateFromLists(std::size_t payload);
    // The payload of a kept empty area, or null.
    void* takeSpare() noexcept;
    // Lays out a fresh area as one free block and returns that block's payload.
    static void* formatArea(void* area) noexcept;
    // Serves `payload` bytes from the whole free block of an empty area.
    void* allocateWhole(void* wholeBlock, std::size_t payload);
    // Frees a block; returns an area the caller must give back to its source, or null.
    void* release(void* payload) noexcept;

    static void* areaOf(void* wholeBlock) noexcept { return static_cast<unsigned char*>(wholeBlock) - 8; }
    static std::size_t payloadSize(const void* payload) noexcept;
    int spareCount() const noexcept { return spareCount_; }

    // Walks the given areas (all areas taken from the source) and the lists; returns the first
    // broken invariant, or null when everything agrees.
    const char* check(std::span<void* const> areas) const;

private:
    struct Node {
        Node* next;
        Node* prev;
    };
    struct List {
        Node head;
        Node tail;
    };
    struct Index {
        unsigned fl;
        unsigned sl;
    };

    static Index classOf(std::size_t size) noexcept;
    static Index fileIndex(std::size_t size) noexcept;
    void* useBlock(void* block, std::size_t payload) noexcept;
    void file(void* block) noexcept;
    void unlink(void* block) noexcept;
    // The invariant walk behind check(), kept out of this header.
    class Checker;

    List lists_[flCount][slCount];
    std::uint32_t flBitmap_ = 0;
    std::uint32_t slBitmaps_[flCount] = {};
    int spareCount_ = 0;
    Node* spares_ = nullptr;
};

extern template class TlsfCore<14, 4>;

} // namespace detail

// The allocator object: the core plus areas of 2^AreaBits bytes from AreaSource.
template <unsigned AreaBits, unsigned SlBits, class AreaSource>
class TlsfObjAllocatorImpl : boost::noncopyable {
    using Core = detail::TlsfCore<AreaBits, SlBits>;

public:
    using Source = AreaSource;
    static constexpr std::size_t areaSize = Core::areaSize;
    static constexpr std::size_t maxPayload = Core::maxPayload;
    static constexpr std::size_t minPayload = Core::minPayload;
    static constexpr std::size_t alignment = 8;

    TlsfObjAllocatorImpl() = default;

    // Returns the kept empty areas; areas that still hold blocks stay where they are.
    ~TlsfObjAllocatorImpl() {
        while (void* spare = core_.takeSpare())
            Source::deallocate(Core::areaOf(spare), areaSize);
    }

    // `payload` is an adjusted size: at least 20, 4 more than a multiple of 8, at most maxPayload.
    void* allocate(std::size_t payload) {
        if (void* block = core_.allocateFromLists(payload))
            return block;
        void* whole = core_.takeSpare();
        if (whole == nullptr)
            whole = Core::formatArea(Source::allocate(areaSize));
        return core_.allocateWhole(whole, payload);
    }

    void deallocate(void* payload) noexcept {
        if (void* area = core_.release(payload))
            Source::deallocate(area, areaSize);
    }

    static std::size_t payloadSize(const void* payload) noexcept { return Core::payloadSize(payload); }
    int spareCount() const noexcept { return core_.spareCount(); }
    const char* check(std::span<void* const> areas) const { return core_.check(areas); }

private:
    Core core_;
};

// The framework's one TLSF: 16 KB areas, 16 second-level lists, areas from the system heap.
using TlsfStaticAllocator =
    ObjAllocatorToStaticAllocator<AlignedObjAllocator<TlsfObjAllocatorImpl<14, 4, NormalStaticAllocator>>>;

} // namespace vx
