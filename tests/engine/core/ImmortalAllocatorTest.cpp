#include "engine/core/ImmortalAllocator.h"
#include "tests/engine/core/AllocatorFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

struct ImmortalTag {};
using Chunks = vx::test::CountingAllocator<ImmortalTag>;
constexpr std::size_t chunkSize = 16384;
using Immortal = vx::ImmortalObjAllocatorImpl<chunkSize, Chunks>;

unsigned char* at(void* pointer) {
    return static_cast<unsigned char*>(pointer);
}

// Nothing is given back one by one, but the allocator's own end returns everything.
class ImmortalTest : public vx::test::AllocatorFixture<Chunks, Immortal> {
protected:
    void* allocate(std::size_t bytes) { return allocator_->allocate(bytes); }
};

TEST_F(ImmortalTest, ConsecutiveBlocksLieSideBySideRoundedToEightBytes) {
    struct Case {
        std::size_t bytes;
        std::size_t step;
    };
    const Case cases[] = {{1, 8}, {8, 8}, {12, 16}, {20, 24}, {100, 104}, {8, 8}};
    void* previous = allocate(16);
    std::size_t previousStep = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        void* next = allocate(c.bytes);
        EXPECT_EQ(next, at(previous) + previousStep);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next) % 8, 0u);
        previous = next;
        previousStep = c.step;
    }
    EXPECT_EQ(taken(), 1u);
}

TEST_F(ImmortalTest, RequestsOfAChunkOrMoreBypassTheChunks) {
    void* small = allocate(64);
    void* big = allocate(chunkSize);
    void* bigger = allocate(chunkSize + 100);
    EXPECT_EQ(Chunks::counter().liveCount(chunkSize + 100), 1u);
    // The chunk of the first request still serves the next one.
    EXPECT_EQ(allocate(8), at(small) + 64);
    EXPECT_NE(big, bigger);
    EXPECT_EQ(taken(), 3u);
}

TEST_F(ImmortalTest, ARequestJustBelowAChunkTakesAFreshChunk) {
    void* small = allocate(8);
    void* large = allocate(chunkSize - 1);
    EXPECT_EQ(taken(), 2u);
    EXPECT_NE(large, at(small) + 8);
    // The fresh chunk is full: the first one still serves small requests.
    EXPECT_EQ(allocate(8), at(small) + 8);
}

// Four chunks with 384, 1384, 2384 and 3384 free bytes: best fit, then abandonment.
TEST_F(ImmortalTest, BestFitAmongFourAndAbandonmentOfTheFullest) {
    void* a = allocate(16000);
    void* b = allocate(15000);
    void* c = allocate(14000);
    void* d = allocate(13000);
    EXPECT_EQ(taken(), 4u);

    // 1000 fits b (1384) before c and d; then 2000 fits c (2384) before d.
    EXPECT_EQ(allocate(1000), at(b) + 15000);
    EXPECT_EQ(allocate(2000), at(c) + 14000);
    EXPECT_EQ(allocate(3000), at(d) + 13000);

    // Every chunk has 384 bytes left, none has room for 5000: a new chunk replaces one of them.
    void* e = allocate(5000);
    EXPECT_EQ(taken(), 5u);
    std::set<void*> fits;
    for (int i = 0; i < 3; ++i)
        fits.insert(allocate(384));
    // The three chunks still in the table take one each; the abandoned one is never used again.
    const std::set<void*> candidates = {at(a) + 16000, at(b) + 16000, at(c) + 16000, at(d) + 16000};
    EXPECT_EQ(fits.size(), 3u);
    for (void* block : fits)
        EXPECT_TRUE(candidates.contains(block));
    EXPECT_EQ(allocate(384), at(e) + 5000);
    EXPECT_EQ(taken(), 5u);
}

} // namespace
