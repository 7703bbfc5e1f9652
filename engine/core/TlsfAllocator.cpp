/*
 * Carves variable-sized blocks out of fixed-size areas and merges free neighbours again on
 * release. Free blocks sit in lists by size, and two levels of bitmaps show which lists hold
 * something, so a search takes a few bit operations. When allocateFromLists returns null, a block
 * from takeSpare or formatArea can go to allocateWhole, which expects it to be in no list. release
 * hands back an area only when it is wholly free and the spare stack is full. Checker verifies
 * lists, spares and areas against each other.
 */
#include "engine/core/TlsfAllocator.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <unordered_set>

namespace vx::detail {
namespace {

using Byte = unsigned char;
// Payload sizes leave 4 when divided by 8, so the two low header bits are free for flags: a used
// block of 100 bytes after a used one has the header 103. Header and payload together span a
// multiple of 8, which keeps later payloads equally aligned.
constexpr std::uint32_t usedBit = 1;
constexpr std::uint32_t previousUsedBit = 2;
constexpr std::uint32_t flagBits = usedBit | previousUsedBit;

// Headers and footers sit at 4-byte positions inside raw memory: copy them, never alias them.
std::uint32_t load32(const void* at) noexcept {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void store32(void* at, std::uint32_t value) noexcept {
    std::memcpy(at, &value, sizeof value);
}

Byte* bytes(void* pointer) noexcept {
    return static_cast<Byte*>(pointer);
}
const Byte* bytes(const void* pointer) noexcept {
    return static_cast<const Byte*>(pointer);
}

std::uint32_t header(const void* payload) noexcept {
    return load32(bytes(payload) - 4);
}
void setHeader(void* payload, std::uint32_t value) noexcept {
    store32(bytes(payload) - 4, value);
}
std::uint32_t sizeOf(std::uint32_t headerValue) noexcept {
    return headerValue & ~flagBits;
}

void* nextBlock(void* payload) noexcept {
    return bytes(payload) + sizeOf(header(payload)) + 4;
}

// The footer lies in the payload's last four bytes, so it exists only while the block is free.
// previousSize may therefore be called only when previousUsedBit is clear.
void writeFooter(void* payload, std::uint32_t size) noexcept {
    store32(bytes(payload) + size - 4, size);
}

// The payload size of the free block before this one, read from its footer.
std::uint32_t previousSize(const void* payload) noexcept {
    return load32(bytes(payload) - 8);
}

} // namespace

// Each list runs between two sentinel nodes inside the object, so linking and unlinking need no
// case for an empty list.
template <unsigned AreaBits, unsigned SlBits>
TlsfCore<AreaBits, SlBits>::TlsfCore() {
    for (auto& row : lists_) {
        for (List& list : row) {
            list.head = {&list.tail, nullptr};
            list.tail = {nullptr, &list.head};
        }
    }
}

// The list a block of `size` bytes would sit in if lists held exact size ranges.
template <unsigned AreaBits, unsigned SlBits>
auto TlsfCore<AreaBits, SlBits>::classOf(std::size_t size) noexcept -> Index {
    assert(size >= slCount);
    // The highest set bit picks the first level and the next SlBits bits the second. With SlBits
    // 4, size 100 has bit width 7, giving fl 2 and sl 25 & 15 = 9, the class of 100 to 103.
    const unsigned fl = static_cast<unsigned>(std::bit_width(size)) - 1 - SlBits;
    assert(fl < flCount);
    return {fl, static_cast<unsigned>(size >> fl) & (slCount - 1)};
}

// Blocks are filed one list below their own class, so that every block in the list where a
// search starts is large enough for the request.
template <unsigned AreaBits, unsigned SlBits>
auto TlsfCore<AreaBits, SlBits>::fileIndex(std::size_t size) noexcept -> Index {
    const Index index = classOf(size);
    if (index.sl > 0)
        return {index.fl, index.sl - 1};
    // Below the first class of a level comes the last one of the level before: 132 has class (3,
    // 0) and is filed in (2, 15).
    assert(index.fl > 0);
    return {index.fl - 1, slCount - 1};
}

template <unsigned AreaBits, unsigned SlBits>
void* TlsfCore<AreaBits, SlBits>::allocateFromLists(std::size_t payload) {
    assert(payload >= minPayload && payload <= maxPayload && payload % 8 == 4);
    // Searching from payload - 1 lets an exact fit at the lower end of a class be found. For 100
    // bytes, 99 gives (2, 8), where blocks of 100 to 103 are filed; 100 itself would start at (2,
    // 9) and miss them.
    const Index start = classOf(payload - 1);
    unsigned fl = start.fl;
    std::uint32_t slMap = slBitmaps_[fl] & (~0u << start.sl);
    if (slMap == 0) {
        // Any block of a higher level is large enough, so the lowest nonempty list there will do.
        // A set first-level bit guarantees a nonzero slMap, which the index from countr_zero
        // needs.
        const std::uint32_t flMap = flBitmap_ & (~0u << (fl + 1));
        if (flMap == 0)
            return nullptr;
        fl = static_cast<unsigned>(std::countr_zero(flMap));
        slMap = slBitmaps_[fl];
    }
    void* block = lists_[fl][std::countr_zero(slMap)].head.next;
    // unlink finds the list from the size in the header, so it has to run before useBlock rewrites
    // that header.
    unlink(block);
    return useBlock(block, payload);
}

// A spare keeps the header, footer and end marker of a whole free area, so it needs no new
// formatting; null when there is none.
template <unsigned AreaBits, unsigned SlBits>
void* TlsfCore<AreaBits, SlBits>::takeSpare() noexcept {
    Node* spare = spares_;
    if (spare != nullptr) {
        spares_ = spare->next;
        --spareCount_;
    }
    return spare;
}

template <unsigned AreaBits, unsigned SlBits>
void* TlsfCore<AreaBits, SlBits>::formatArea(void* area) noexcept {
    store32(area, 0);
    // The first payload starts at offset 8, with its header at 4. For nextBlock to land on the end
    // marker, maxPayload has to be areaSize - 12.
    void* block = bytes(area) + 8;
    // Marked as following a used block: nothing merges backwards across the area's start.
    setHeader(block, maxPayload | previousUsedBit);
    writeFooter(block, maxPayload);
    // A used block of size 0 at the end stops merging forwards.
    store32(bytes(area) + areaSize - 4, usedBit);
    return block;
}

template <unsigned AreaBits, unsigned SlBits>
void* TlsfCore<AreaBits, SlBits>::allocateWhole(void* wholeBlock, std::size_t payload) {
    assert(payload >= minPayload && payload <= maxPayload && payload % 8 == 4);
    return useBlock(wholeBlock, payload);
}

// Splits off the rest when it can form a block of its own, then marks the block used.
template <unsigned AreaBits, unsigned SlBits>
void* TlsfCore<AreaBits, SlBits>::useBlock(void* block, std::size_t payload) noexcept {
    const std::uint32_t value = header(block);
    const std::size_t size = sizeOf(value);
    // The rest needs a header besides minPayload: taking 100 bytes from a block of 204 leaves 204
    // - 100 - 4 = 100. When the rest would be too small, the whole block is handed out and
    // payloadSize reports more than was asked.
    if (size >= payload + minPayload + 4) {
        void* rest = bytes(block) + payload + 4;
        const auto restSize = static_cast<std::uint32_t>(size - payload - 4);
        setHeader(rest, restSize);
        writeFooter(rest, restSize);
        file(rest);
        setHeader(block, static_cast<std::uint32_t>(payload) | (value & previousUsedBit) | usedBit);
    } else {
        setHeader(block, value | usedBit);
    }
    // After a split this is the rest, whose header was written without the bit; otherwise it is
    // the old neighbour or the end marker.
    void* next = nextBlock(block);
    setHeader(next, header(next) | previousUsedBit);
    return block;
}

template <unsigned AreaBits, unsigned SlBits>
void* TlsfCore<AreaBits, SlBits>::release(void* payload) noexcept {
    void* block = payload;
    std::uint32_t value = header(block);
    std::uint32_t size = sizeOf(value);

    void* next = nextBlock(block);
    const std::uint32_t nextValue = header(next);
    if ((nextValue & usedBit) == 0) {
        unlink(next);
        // Each merge also gains the absorbed 4-byte header: 100 bytes with free neighbours of 36
        // after and 60 before become 100 + 40 + 64 = 204.
        size += sizeOf(nextValue) + 4;
    }
    if ((value & previousUsedBit) == 0) {
        const std::uint32_t before = previousSize(block);
        block = bytes(block) - 4 - before;
        unlink(block);
        size += before + 4;
        value = header(block);
    }
    setHeader(block, size | (value & previousUsedBit));
    writeFooter(block, size);
    void* after = nextBlock(block);
    setHeader(after, header(after) & ~previousUsedBit);

    if (size != maxPayload) {
        file(block);
        return nullptr;
    }
    // A wholly free area is stacked through next alone and filed in no list; beyond maxSpares it
    // goes back to the caller.
    if (spareCount_ < maxSpares) {
        auto* spare = static_cast<Node*>(block);
        spare->next = spares_;
        spares_ = spare;
        ++spareCount_;
        return nullptr;
    }
    return areaOf(block);
}

template <unsigned AreaBits, unsigned SlBits>
std::size_t TlsfCore<AreaBits, SlBits>::payloadSize(const void* payload) noexcept {
    return sizeOf(header(payload));
}

template <unsigned AreaBits, unsigned SlBits>
void TlsfCore<AreaBits, SlBits>::file(void* block) noexcept {
    const Index index = fileIndex(sizeOf(header(block)));
    List& list = lists_[index.fl][index.sl];
    auto* node = static_cast<Node*>(block);
    node->next = list.head.next;
    node->prev = &list.head;
    list.head.next->prev = node;
    list.head.next = node;
    slBitmaps_[index.fl] |= 1u << index.sl;
    flBitmap_ |= 1u << index.fl;
}

template <unsigned AreaBits, unsigned SlBits>
void TlsfCore<AreaBits, SlBits>::unlink(void* block) noexcept {
    auto* node = static_cast<Node*>(block);
    node->prev->next = node->next;
    node->next->prev = node->prev;
    const Index index = fileIndex(sizeOf(header(block)));
    const List& list = lists_[index.fl][index.sl];
    if (list.head.next != &list.tail)
        return;
    // A bit left set on an empty list would make a search take the tail sentinel for a block.
    slBitmaps_[index.fl] &= ~(1u << index.sl);
    if (slBitmaps_[index.fl] == 0)
        flBitmap_ &= ~(1u << index.fl);
}

template <unsigned AreaBits, unsigned SlBits>
class TlsfCore<AreaBits, SlBits>::Checker {
public:
    explicit Checker(const TlsfCore& core) : core_(core) {}

    const char* run(std::span<void* const> areas) {
        // The lists and spares come first because checkArea looks blocks up in the sets they fill.
        // Those sets keep growing, so one Checker serves one run.
        if (const char* problem = checkLists())
            return problem;
        if (const char* problem = checkSpares())
            return problem;
        std::size_t freeBlocks = 0;
        for (void* area : areas) {
            if (const char* problem = checkArea(area, freeBlocks))
                return problem;
        }
        // Each free block met was in a list, so equal counts mean that no listed block lies
        // elsewhere; areas therefore has to name each area once.
        return freeBlocks == listed_.size() ? nullptr : "a listed block lies in none of the areas";
    }

private:
    const char* checkLists() {
        for (unsigned fl = 0; fl < flCount; ++fl) {
            for (unsigned sl = 0; sl < slCount; ++sl) {
                if (const char* problem = checkList(fl, sl))
                    return problem;
            }
            if ((((core_.flBitmap_ >> fl) & 1) != 0) != (core_.slBitmaps_[fl] != 0))
                return "first-level bitmap disagrees with the second level";
        }
        return nullptr;
    }

    const char* checkList(unsigned fl, unsigned sl) {
        const List& list = core_.lists_[fl][sl];
        const Node* previous = &list.head;
        for (const Node* node = list.head.next; node != &list.tail; node = node->next) {
            if (node == nullptr || node->prev != previous)
                return "free list links broken";
            const std::uint32_t value = header(node);
            if ((value & usedBit) != 0)
                return "used block in a free list";
            const Index index = fileIndex(sizeOf(value));
            if (index.fl != fl || index.sl != sl)
                return "free block filed in the wrong list";
            if (!listed_.insert(node).second)
                return "free list loops";
            previous = node;
        }
        if (list.tail.prev != previous)
            return "free list tail link broken";
        const bool bit = ((core_.slBitmaps_[fl] >> sl) & 1) != 0;
        return bit == (list.head.next != &list.tail) ? nullptr
                                                     : "second-level bitmap disagrees with its list";
    }

    const char* checkSpares() {
        for (const Node* spare = core_.spares_; spare != nullptr; spare = spare->next) {
            if (!spares_.insert(spare).second)
                return "spare stack loops";
        }
        const auto count = static_cast<int>(spares_.size());
        return count == core_.spareCount_ && count <= maxSpares ? nullptr
                                                                : "spare count disagrees with the stack";
    }

    const char* checkArea(void* area, std::size_t& freeBlocks) const {
        const Byte* block = bytes(area) + 8;
        const Byte* endMarker = bytes(area) + areaSize - 4;
        if (spares_.contains(block)) {
            const bool whole = header(block) == (maxPayload | previousUsedBit);
            return whole && sizeOf(load32(endMarker)) == 0 ? nullptr : "spare area is not one free block";
        }
        bool previousUsed = true;
        for (;;) {
            const std::uint32_t value = header(block);
            if (((value & previousUsedBit) != 0) != previousUsed)
                return "previous-used bit disagrees with the block before";
            const std::uint32_t size = sizeOf(value);
            if (block - 4 == endMarker)
                return size == 0 && (value & usedBit) != 0 ? nullptr : "end marker damaged";
            // A bad size is rejected before the walk steps over the block, which keeps the walk
            // inside the area.
            if (size < minPayload || size % 8 != 4 || block + size > endMarker)
                return "block size out of shape";
            const bool used = (value & usedBit) != 0;
            if (!used) {
                if (const char* problem = checkFreeBlock(block, size, previousUsed))
                    return problem;
                ++freeBlocks;
            }
            previousUsed = used;
            block += size + 4;
        }
    }

    const char* checkFreeBlock(const Byte* block, std::uint32_t size, bool previousUsed) const {
        if (!previousUsed)
            return "two free blocks next to each other";
        if (load32(block + size - 4) != size)
            return "footer disagrees with header";
        if (size == maxPayload)
            return "empty area left in the free lists";
        return listed_.contains(block) ? nullptr : "free block missing from its list";
    }

    const TlsfCore& core_;
    std::unordered_set<const void*> listed_;
    std::unordered_set<const void*> spares_;
};

template <unsigned AreaBits, unsigned SlBits>
const char* TlsfCore<AreaBits, SlBits>::check(std::span<void* const> areas) const {
    return Checker(*this).run(areas);
}

// The members are defined in this file, so another parameter pair needs its own instantiation here
// to link.
template class TlsfCore<14, 4>;

} // namespace vx::detail
