/*
 * Drives a pool of 24-byte slots, 64 to a chunk, over a counting chunk source, and checks when
 * chunks are taken, cached, reused and given back. The pool's own list and cache counts are
 * compared with what the source saw, and slots are traced back to their chunks by address. The
 * remaining tests check which pool a container node of a given size is routed to, and run a list
 * and a map on the resulting allocators.
 */
#include "engine/core/PoolAllocator.h"
#include "engine/core/PoolAllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "tests/engine/core/AllocatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

struct ChunkTag {};
using Chunks = vx::test::CountingAllocator<ChunkTag>;
constexpr std::size_t slotSize = 24;
constexpr int slotsPerChunk = 64;
using Pool = vx::PoolObjAllocatorImpl<slotSize, slotsPerChunk, Chunks>;

// What a test leaves behind are cached chunks only, which the pool's destruction returns.
class PoolTest : public vx::test::AllocatorFixture<Chunks, Pool> {
protected:
    // Keeps the slots in the order the pool handed them out, which the tests rely on when they
    // look at single indices.
    std::vector<void*> allocate(int count) {
        std::vector<void*> slots;
        for (int i = 0; i < count; ++i)
            slots.push_back(allocator_->allocate());
        return slots;
    }

    void release(const std::vector<void*>& slots) {
        for (void* slot : slots)
            allocator_->deallocate(slot);
    }

    std::size_t liveChunks() const { return Chunks::counter().liveCount(allocator_->chunkBytes()); }

    // The chunk that holds a slot, among the live chunks of the source.
    void* chunkOf(void* slot) const {
        // A slot does not name its chunk, so the address is tested against the range of each live
        // chunk.
        for (void* chunk : Chunks::counter().liveBlocks(allocator_->chunkBytes())) {
            auto* begin = static_cast<unsigned char*>(chunk);
            if (slot >= begin && slot < begin + allocator_->chunkBytes())
                return chunk;
        }
        // Reached when the slot's chunk has gone back to the source, so a chunk must be looked up
        // while it is in use or cached.
        return nullptr;
    }
};

TEST_F(PoolTest, SixtyFourSlotsShareAChunkAndTheNextTakesASecond) {
    std::vector<void*> slots = allocate(1);
    EXPECT_EQ(taken(), 1u);
    // The list counts chunks that are in use and still have free slots: 1 with 63 slots left, 0
    // once the chunk is full.
    EXPECT_EQ(allocator_->listCount(), 1);

    std::vector<void*> more = allocate(slotsPerChunk - 1);
    slots.insert(slots.end(), more.begin(), more.end());
    EXPECT_EQ(taken(), 1u);
    EXPECT_EQ(allocator_->listCount(), 0);

    // Slot 0 goes out first, then the top of the stack, the last slot.
    EXPECT_EQ(slots[0], *std::min_element(slots.begin(), slots.end()));
    EXPECT_EQ(slots[1], *std::max_element(slots.begin(), slots.end()));
    std::vector<void*> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sorted[i]) % 8, 0u);
        EXPECT_EQ(chunkOf(sorted[i]), chunkOf(slots[0]));
        if (i > 0) {
            EXPECT_GE(static_cast<unsigned char*>(sorted[i]) - static_cast<unsigned char*>(sorted[i - 1]),
                      static_cast<std::ptrdiff_t>(slotSize));
        }
    }

    // The 65th slot finds no free one, so a second chunk is taken and enters the list with 63
    // slots left.
    std::vector<void*> next = allocate(1);
    EXPECT_EQ(taken(), 2u);
    EXPECT_NE(chunkOf(next[0]), chunkOf(slots[0]));
    EXPECT_EQ(allocator_->listCount(), 1);
    release(slots);
    release(next);
}

TEST_F(PoolTest, TwoEmptyChunksAreCachedAndAThirdGoesBack) {
    // Each call fills exactly one chunk, so releasing one of these vectors empties one whole
    // chunk.
    const std::vector<void*> first = allocate(slotsPerChunk);
    const std::vector<void*> second = allocate(slotsPerChunk);
    const std::vector<void*> third = allocate(slotsPerChunk);
    EXPECT_EQ(liveChunks(), 3u);
    release(first);
    EXPECT_EQ(allocator_->cachedCount(), 1);
    release(second);
    EXPECT_EQ(allocator_->cachedCount(), 2);
    EXPECT_EQ(allocator_->listCount(), 0);
    // The slots of this chunk are free already, but the chunk is cached and therefore still among
    // the live blocks.
    void* secondChunk = chunkOf(second[0]);
    release(third);
    // Two chunks are cached already, so the third goes back to the source and the live count falls
    // from 3 to 2.
    EXPECT_EQ(allocator_->cachedCount(), 2);
    EXPECT_EQ(liveChunks(), 2u);

    // The most recently cached chunk serves the next request; no chunk is taken.
    const std::vector<void*> again = allocate(1);
    // taken() counts every chunk ever requested, including the returned one, so an unchanged 3
    // means that the cache served the request.
    EXPECT_EQ(taken(), 3u);
    EXPECT_EQ(chunkOf(again[0]), secondChunk);
    EXPECT_EQ(allocator_->cachedCount(), 1);
    EXPECT_EQ(allocator_->listCount(), 1);
    release(again);
}

TEST_F(PoolTest, ASlotFreedFromAFullChunkIsHandedOutNext) {
    const std::vector<void*> a = allocate(slotsPerChunk);
    const std::vector<void*> b = allocate(slotsPerChunk);
    EXPECT_EQ(allocator_->listCount(), 0);
    allocator_->deallocate(a[10]);
    allocator_->deallocate(b[20]);
    // Each chunk was full and now has one free slot, which puts both back on the list.
    EXPECT_EQ(allocator_->listCount(), 2);
    // The chunk that stopped being full last stands at the front.
    EXPECT_EQ(allocator_->allocate(), b[20]);
    EXPECT_EQ(allocator_->allocate(), a[10]);
    EXPECT_EQ(allocator_->listCount(), 0);
    EXPECT_EQ(taken(), 2u);
    // Slots a[10] and b[20] were handed out again at the same addresses, so both vectors once more
    // list slots in use and each is freed once.
    release(a);
    release(b);
}

// Sizes round up to a multiple of 8, with 16 as the smallest slot: 17 bytes take a slot of 24. The
// largest slot is 48, and 0 means that no pool fits.
TEST(PoolAllocatorForSTLTest, NodesTakeTheSmallestPoolThatHoldsThem) {
    static_assert(vx::detail::nodePoolSlot(8) == 16);
    static_assert(vx::detail::nodePoolSlot(16) == 16);
    static_assert(vx::detail::nodePoolSlot(17) == 24);
    static_assert(vx::detail::nodePoolSlot(40) == 40);
    static_assert(vx::detail::nodePoolSlot(48) == 48);
    static_assert(vx::detail::nodePoolSlot(49) == 0);
    using vx::detail::NodeAllocator;
    static_assert(
        std::is_same_v<NodeAllocator<32, 64, vx::TlsfStaticAllocator>, vx::PoolStaticAllocator<32>>);
    // No pool holds a node this large: it goes to the chunk source itself.
    static_assert(std::is_same_v<NodeAllocator<49, 64, vx::TlsfStaticAllocator>, vx::TlsfStaticAllocator>);
}

TEST(PoolAllocatorForSTLTest, ListOfCountedPointersLivesInItsPool) {
    using Pointer = vx::SharedPtr<int>;
    std::list<Pointer, vx::PoolAllocatorForSTL<Pointer>> list;
    for (int i = 0; i < 100; ++i)
        list.push_back(Pointer(new int(i), std::default_delete<int>()));
    int expected = 0;
    for (const Pointer& pointer : list)
        EXPECT_EQ(*pointer, expected++);
    // A list node is two links and the value.
    constexpr std::size_t slot = vx::detail::nodePoolSlot(2 * sizeof(void*) + sizeof(Pointer));
    // With 8-byte pointers this is 16 bytes of links plus 16 for the counted pointer.
    static_assert(slot == 32);
    // The pool instance is shared across the process, so this asks for at least one partly used
    // chunk, not an exact count.
    EXPECT_GE(vx::PoolStaticAllocator<slot>::instance().listCount(), 1);
    list.clear();
}

TEST(PoolAllocatorForSTLTest, MapNodesWithoutAPoolFallBackToTheTlsf) {
    using Map =
        std::map<int, vx::WString, std::less<>, vx::PoolAllocatorForSTL<std::pair<const int, vx::WString>>>;
    Map map;
    for (int i = 0; i < 200; ++i)
        map.emplace(i, vx::WString(30, u'a'));
    // Erasing the even keys leaves 100 odd ones; key 101 is among them, and its string must have
    // survived the freeing of its neighbours.
    for (int i = 0; i < 200; i += 2)
        map.erase(i);
    EXPECT_EQ(map.size(), 100u);
    EXPECT_EQ(map.at(101), vx::WString(30, u'a'));
}

} // namespace
