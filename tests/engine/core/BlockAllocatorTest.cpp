#include "engine/core/BlockAllocator.h"
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/MakeShared.h"
#include "engine/core/WString.h"

#include <gtest/gtest.h>

#include <array>
#include <type_traits>
#include <vector>

namespace {

using vx::NormalStaticAllocator;
using vx::PoolStaticAllocator;
using vx::TlsfStaticAllocator;
using vx::detail::BlockAllocator;
using vx::detail::counterTlsfLimit;

// Main-thread blocks take the smallest of the 24, 32 and 40-byte pools that fits, then the TLSF up
// to the limit, then the heap; atomic blocks always take the heap.
static_assert(std::is_same_v<BlockAllocator<17, 0>, PoolStaticAllocator<24>>);
static_assert(std::is_same_v<BlockAllocator<24, 0>, PoolStaticAllocator<24>>);
static_assert(std::is_same_v<BlockAllocator<25, 0>, PoolStaticAllocator<32>>);
static_assert(std::is_same_v<BlockAllocator<32, 0>, PoolStaticAllocator<32>>);
static_assert(std::is_same_v<BlockAllocator<33, 0>, PoolStaticAllocator<40>>);
static_assert(std::is_same_v<BlockAllocator<40, 0>, PoolStaticAllocator<40>>);
static_assert(std::is_same_v<BlockAllocator<41, 0>, TlsfStaticAllocator>);
static_assert(std::is_same_v<BlockAllocator<48, 0>, TlsfStaticAllocator>);
static_assert(std::is_same_v<BlockAllocator<counterTlsfLimit, 0>, TlsfStaticAllocator>);
static_assert(std::is_same_v<BlockAllocator<counterTlsfLimit + 1, 0>, NormalStaticAllocator>);
static_assert(std::is_same_v<BlockAllocator<24, 1>, NormalStaticAllocator>);
static_assert(std::is_same_v<BlockAllocator<100, 1>, NormalStaticAllocator>);
static_assert(std::is_same_v<BlockAllocator<counterTlsfLimit + 1, 1>, NormalStaticAllocator>);
// The limit keeps every block of up to 948 bytes in the TLSF and sends 1708 bytes and more to the heap.
static_assert(counterTlsfLimit >= 948 && counterTlsfLimit < 1708);

// Payloads of the TLSF and the pools are 8-byte aligned only.
static_assert(TlsfStaticAllocator::alignment == 8 && PoolStaticAllocator<24>::alignment == 8);

struct Medium {
    std::array<char, 200> bytes{};
};

TEST(BlockAllocatorTest, MakeSharedOfAMediumObjectPutsItsBlockInTheTlsf) {
    auto medium = vx::makeShared<Medium>();
    using Block = vx::ObjCounter<Medium, 0, TlsfStaticAllocator>;
    const auto& tlsf = TlsfStaticAllocator::instance();
    EXPECT_EQ(tlsf.impl().payloadSize(medium.counter()), tlsf.adjustedSize(sizeof(Block)));
}

TEST(BlockAllocatorTest, SmallBlocksWork) {
    auto number = vx::makeShared<int>(5);
    static_assert(sizeof(vx::ObjCounter<int, 0, NormalStaticAllocator>) <= 24);
    EXPECT_EQ(*number, 5);
    auto atomic = vx::makeShared<int, 1>(6);
    EXPECT_EQ(*atomic, 6);
}

TEST(AllocatorForSTLTest, ContainersDrawOnTheTlsfAndLargeBuffersOnTheHeap) {
    const auto& tlsf = TlsfStaticAllocator::instance();
    std::vector<int, vx::AllocatorForSTL<int>> numbers(10, 7);
    EXPECT_EQ(tlsf.impl().payloadSize(numbers.data()), tlsf.adjustedSize(10 * sizeof(int)));
    numbers.resize(10000, 3);
    EXPECT_EQ(numbers[9], 7);
    EXPECT_EQ(numbers[9999], 3);

    const vx::WString text(100, u'z');
    EXPECT_GE(tlsf.impl().payloadSize(text.data()), 101 * sizeof(char16_t));
    EXPECT_EQ(text, vx::WString(100, u'z'));
}

} // namespace
