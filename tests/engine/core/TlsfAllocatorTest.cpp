/*
 * Checks an allocator that carves payloads out of 16384-byte areas taken from a counting source.
 * The tests look at it from both sides: the allocator reports payload sizes and spare areas, while
 * the counter knows which areas are live and whether blocks came back with the byte count they
 * were taken with. Callers must pass the requested size again on release. Single rules of
 * rounding, splitting, merging, keeping spares and list order come first; a long random run then
 * exercises them together, with the whole structure walked along the way.
 */
#include "engine/core/TlsfAllocator.h"
#include "tests/engine/core/AllocatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct AreaTag {};
using Areas = vx::test::CountingAllocator<AreaTag>;
using Tlsf = vx::AlignedObjAllocator<vx::TlsfObjAllocatorImpl<14, 4, Areas>>;
// Has to match what the allocator asks of its source, since the tests find the live areas by this
// byte count.
constexpr std::size_t areaSize = 16384;
constexpr std::size_t wholeArea = Tlsf::maxPayload;
// Header of the block that follows a payload.
constexpr std::size_t headerSize = 4;

unsigned char* at(void* pointer) {
    return static_cast<unsigned char*>(pointer);
}

// What a test leaves behind are spares only, which the allocator's destruction returns.
class TlsfTest : public vx::test::AllocatorFixture<Areas, Tlsf> {
protected:
    // Every test therefore ends with a walk of the structure, done before the base's step so that
    // it sees the state the test left.
    void TearDown() override {
        expectConsistent();
        AllocatorFixture::TearDown();
    }

    void* allocate(std::size_t bytes) { return allocator_->allocate(bytes); }
    void release(void* pointer, std::size_t bytes) { allocator_->deallocate(pointer, bytes); }
    std::size_t payloadSize(const void* pointer) const { return allocator_->impl().payloadSize(pointer); }
    int spares() const { return allocator_->impl().spareCount(); }
    std::size_t liveAreas() const { return Areas::counter().liveCount(areaSize); }

    ::testing::AssertionResult consistent() const {
        // The list of areas comes from the source's counter and not from the allocator under test.
        const std::vector<void*> areas = Areas::counter().liveBlocks(areaSize);
        // A null result means that no problem was found; otherwise the text becomes the failure
        // message.
        if (const char* problem = allocator_->impl().check(areas))
            return ::testing::AssertionFailure() << problem;
        return ::testing::AssertionSuccess();
    }

    void expectConsistent() const { EXPECT_TRUE(consistent()); }
};

TEST_F(TlsfTest, RequestsAreRaisedToAlignedPayloadSizes) {
    struct Case {
        std::size_t request;
        std::size_t payload;
    };
    // A payload is the smallest value of at least 20 that covers the request and is 4 above a
    // multiple of 8: 21 becomes 28, 1000 becomes 1004. With the 4-byte header a block then fills a
    // multiple of 8, which keeps the next payload aligned.
    const Case cases[] = {{0, 20},    {1, 20},      {13, 20},     {20, 20},       {21, 28},
                          {28, 28},   {29, 36},     {36, 36},     {37, 44},       {100, 100},
                          {101, 108}, {1000, 1004}, {4093, 4100}, {16365, 16372}, {wholeArea, wholeArea}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Tlsf::adjustedSize(c.request), c.payload);
        void* pointer = allocate(c.request);
        EXPECT_EQ(payloadSize(pointer), c.payload);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer) % 8, 0u);
        release(pointer, c.request);
        expectConsistent();
    }
}

TEST_F(TlsfTest, AWholeAreaRequestTakesAnAreaUnsplit) {
    void* whole = allocate(wholeArea);
    ASSERT_EQ(liveAreas(), 1u);
    // The first payload starts 8 bytes into its area.
    EXPECT_EQ(whole, at(Areas::counter().liveBlocks(areaSize)[0]) + 8);
    EXPECT_EQ(payloadSize(whole), wholeArea);
    // Nothing is left of the first area, so even the smallest request needs a second one.
    void* small = allocate(20);
    EXPECT_EQ(liveAreas(), 2u);
    expectConsistent();
    release(small, 20);
    release(whole, wholeArea);
}

TEST_F(TlsfTest, RequestsAboveAnAreaGoToTheSourceAndReturnWithTheSameCount) {
    // One byte above the largest payload bypasses the areas: the source sees exactly this count,
    // both when the block is taken and when it is returned.
    const std::size_t request = wholeArea + 1;
    void* big = allocate(request);
    EXPECT_EQ(Areas::counter().liveCount(request), 1u);
    EXPECT_EQ(liveAreas(), 0u);
    release(big, request);
    EXPECT_EQ(Areas::counter().liveCount(request), 0u);
    EXPECT_EQ(Areas::counter().mismatches(), 0u);
}

TEST_F(TlsfTest, NextAllocationComesFromTheRestOfTheSameArea) {
    void* first = allocate(20);
    void* second = allocate(40);
    EXPECT_EQ(taken(), 1u);
    // The second payload starts 20 + 4 = 24 bytes after the first.
    EXPECT_EQ(second, at(first) + 20 + headerSize);
    expectConsistent();
    release(first, 20);
    release(second, 40);
    EXPECT_EQ(spares(), 1);
}

// A free block of `free` bytes between used blocks serves a smaller request: it is split only when
// the rest can form a block of its own (at least 20 bytes and a header).
TEST_F(TlsfTest, SplitOnlyWhenTheRestFormsABlock) {
    struct Case {
        std::size_t free;
        std::size_t request;
        std::size_t taken;
        std::size_t rest;
    };
    // From 36 bytes a request of 20 leaves 16, less than the 24 a new block needs, so all 36 are
    // handed out. From 44 it leaves 24: a header and a payload of 20.
    const Case cases[] = {{36, 20, 36, 0},   {44, 20, 20, 20}, {52, 28, 28, 20},
                          {100, 20, 20, 76}, {60, 44, 60, 0},  {68, 44, 44, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        void* hole = allocate(c.free);
        // Keeps the hole from merging with the free rest of the area when it is released.
        void* guard = allocate(20);
        release(hole, c.free);
        void* pointer = allocate(c.request);
        EXPECT_EQ(pointer, hole);
        EXPECT_EQ(payloadSize(pointer), c.taken);
        expectConsistent();
        if (c.rest != 0) {
            void* rest = at(hole) + c.taken + headerSize;
            EXPECT_EQ(payloadSize(rest), c.rest);
            // Getting the same address back shows that the split-off rest was entered in a free
            // list.
            EXPECT_EQ(allocate(c.rest), rest);
            release(rest, c.rest);
        }
        // The size passed is the requested one, even where the block handed out is larger.
        release(pointer, c.request);
        release(guard, 20);
        expectConsistent();
    }
}

// Three neighbours released in every order end as one free block of their payloads plus two headers.
TEST_F(TlsfTest, ReleasedNeighboursMergeInEveryOrder) {
    // All three are payload sizes already, so no rounding disturbs the sum below.
    const std::array<std::size_t, 3> sizes = {36, 52, 68};
    std::array<int, 3> order = {0, 1, 2};
    // The order starts sorted, so next_permutation goes through all six, among them the middle
    // block released last, which has to join with both sides at once.
    do {
        std::array<void*, 3> blocks;
        for (int i = 0; i < 3; ++i)
            blocks[i] = allocate(sizes[i]);
        void* guard = allocate(20);
        for (int i : order) {
            release(blocks[i], sizes[i]);
            expectConsistent();
        }
        // The headers of the second and third block become payload: 156 + 8 = 164.
        const std::size_t merged = 36 + 52 + 68 + 2 * headerSize;
        // The merged block starts at the lowest of the three, whichever was released last.
        EXPECT_EQ(payloadSize(blocks[0]), merged);
        // 156 is the largest payload whose search starts at the merged block's list; too small a
        // rest to split off, so it takes the whole block.
        void* again = allocate(156);
        EXPECT_EQ(again, blocks[0]);
        EXPECT_EQ(payloadSize(again), merged);
        release(again, 156);
        release(guard, 20);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(TlsfTest, AnEmptiedAreaBecomesASpareAndIsTakenBeforeAFreshOne) {
    void* a = allocate(100);
    void* b = allocate(2000);
    release(b, 2000);
    release(a, 100);
    EXPECT_EQ(spares(), 1);
    EXPECT_EQ(liveAreas(), 1u);
    void* c = allocate(20);
    EXPECT_EQ(spares(), 0);
    EXPECT_EQ(taken(), 1u);
    // The emptied area is one free block again, so the new payload lies where the first one did.
    EXPECT_EQ(c, a);
    release(c, 20);
}

TEST_F(TlsfTest, AThirdEmptyAreaGoesBackWhileTwoSparesAreKept) {
    std::array<void*, 3> wholes;
    for (void*& whole : wholes)
        whole = allocate(wholeArea);
    EXPECT_EQ(liveAreas(), 3u);
    for (void* whole : wholes)
        release(whole, wholeArea);
    // The first two areas released are kept and the third goes back to the source.
    EXPECT_EQ(spares(), 2);
    EXPECT_EQ(liveAreas(), 2u);
    // The most recently kept spare comes back first.
    void* again = allocate(wholeArea);
    EXPECT_EQ(again, wholes[1]);
    // taken() counts what was ever drawn from the source; it stays at 3 because the last request
    // was served by a spare.
    EXPECT_EQ(taken(), 3u);
    release(again, wholeArea);
}

TEST_F(TlsfTest, ListsAreLastInFirstOut) {
    void* x = allocate(100);
    // The guards keep x and y from merging with each other or with the rest of the area, so both
    // stay separate blocks of the same size.
    void* guard1 = allocate(20);
    void* y = allocate(100);
    void* guard2 = allocate(20);
    release(x, 100);
    release(y, 100);
    EXPECT_EQ(allocate(100), y);
    EXPECT_EQ(allocate(100), x);
    for (void* pointer : {x, y})
        release(pointer, 100);
    for (void* pointer : {guard1, guard2})
        release(pointer, 20);
}

// Random allocations and releases of every size class, the contents checked for overlaps and the
// whole structure walked as it goes.
TEST_F(TlsfTest, RandomSoakKeepsEveryInvariant) {
    struct Live {
        unsigned char* pointer;
        std::size_t bytes;
        unsigned char fill;
    };
    // A fixed seed, used through plain remainders and no library distribution, gives the same
    // numbers with every standard library.
    std::mt19937 random(20240611);
    std::vector<Live> live;
    const auto pickSize = [&random]() -> std::size_t {
        // 70 percent of the requests are 1 to 64 bytes, 25 percent 65 to 2064, 4 percent reach up
        // to a whole area and 1 percent exceed it by 1 to 4000 bytes.
        const unsigned roll = random() % 100;
        if (roll < 70)
            return 1 + random() % 64;
        if (roll < 95)
            return 65 + random() % 2000;
        if (roll < 99)
            return 2065 + random() % (wholeArea - 2064);
        return wholeArea + 1 + random() % 4000;
    };
    const auto releaseAt = [&](std::size_t index) {
        const Live entry = live[index];
        // Checked before the release, since the allocator may write into a block once it is free.
        ASSERT_TRUE(std::all_of(entry.pointer, entry.pointer + entry.bytes,
                                [&](unsigned char byte) { return byte == entry.fill; }))
            << "block of " << entry.bytes << " bytes was overwritten";
        release(entry.pointer, entry.bytes);
        // The last entry fills the gap; the order of the list does not matter because entries are
        // picked at random.
        live[index] = live.back();
        live.pop_back();
    };
    for (int step = 0; step < 40000; ++step) {
        // With 55 allocations to 45 releases the number of live blocks grows, by about 4000 over
        // the whole run.
        if (live.empty() || random() % 100 < 55) {
            const std::size_t bytes = pickSize();
            auto* pointer = static_cast<unsigned char*>(allocate(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(pointer) % 8, 0u);
            // The low byte of the step, so blocks allocated close together in time carry different
            // contents; step 300 gives 44.
            const auto fill = static_cast<unsigned char>(step);
            std::memset(pointer, fill, bytes);
            live.push_back({pointer, bytes, fill});
        } else {
            releaseAt(random() % live.size());
        }
        if (step % 250 == 0) {
            ASSERT_TRUE(consistent()) << "after step " << step;
            ASSERT_LE(spares(), 2);
        }
    }
    while (!live.empty()) {
        releaseAt(random() % live.size());
        if (live.size() % 50 == 0) {
            ASSERT_TRUE(consistent()) << live.size() << " blocks left";
        }
    }
    // With every block released, the only areas left are the spares, at most two.
    EXPECT_LE(liveAreas(), 2u);
    EXPECT_EQ(static_cast<std::size_t>(spares()), liveAreas());
}

} // namespace
