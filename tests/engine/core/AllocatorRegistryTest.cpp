#include "engine/core/AllocatorDestructManager.h"
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/ImmortalAllocator.h"
#include "engine/core/ObjAllocatorToStaticAllocator.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/TlsfAllocator.h"
#include "engine/core/WString.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using vx::detail::AllocatorDestructManager;

struct Logged {
    explicit Logged(int id, std::vector<int>* log) : id(id), log(log) {}
    ~Logged() { log->push_back(id); }
    int id;
    std::vector<int>* log;
};

TEST(AllocatorRegistryTest, ExecutorsRunNewestFirstAndLeaveTheRegistryEmpty) {
    std::vector<int> log;
    AllocatorDestructManager registry;
    for (int id = 0; id < 10; ++id)
        registry.add(new AllocatorDestructManager::Executor<Logged>(new Logged(id, &log)));
    EXPECT_EQ(registry.size(), 10u);
    registry.runAll();
    EXPECT_EQ(log, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(registry.size(), 0u);

    registry.add(new AllocatorDestructManager::Executor<Logged>(new Logged(42, &log)));
    registry.runAll();
    EXPECT_EQ(log.back(), 42);
}

struct FakeRegistry {
    static inline AllocatorDestructManager registry;
    static void registerExecutor(AllocatorDestructManager::ExecutorBase* executor) { registry.add(executor); }
};

struct RegistryAreaTag {};
using Areas = vx::test::CountingAllocator<RegistryAreaTag>;
using FakeTlsf =
    vx::ObjAllocatorToStaticAllocator<vx::AlignedObjAllocator<vx::TlsfObjAllocatorImpl<14, 4, Areas>>,
                                      FakeRegistry>;
using FakePool = vx::ObjAllocatorToStaticAllocator<vx::PoolObjAllocatorImpl<32, 64, FakeTlsf>, FakeRegistry>;

// The pool fetches the TLSF first, so the TLSF registers first and is destroyed last: the pool's
// cached chunk goes back into a living TLSF, whose emptied area is then returned. In the wrong order
// the area would stay behind (and the pool would write into a destroyed TLSF).
TEST(AllocatorRegistryTest, PoolsAreDestroyedBeforeTheTlsfTheyDrawOn) {
    void* slot = FakePool::allocate(32);
    EXPECT_EQ(FakeRegistry::registry.size(), 2u);
    FakePool::deallocate(slot, 32);
    EXPECT_EQ(FakePool::instance().cachedCount(), 1);
    EXPECT_EQ(Areas::counter().liveCount(), 1u);

    FakeRegistry::registry.runAll();
    EXPECT_EQ(Areas::counter().liveCount(), 0u);
    EXPECT_EQ(Areas::counter().mismatches(), 0u);
    // Both facades now point at destroyed objects: this process must not use them again.
}

// Area source for the exit test: plain statics, usable until the very end of the process.
struct ExitAreas {
    static constexpr std::size_t alignment = vx::NormalStaticAllocator::alignment;
    static inline int live = 0;
    static void* allocate(std::size_t bytes) {
        ++live;
        return ::operator new(bytes);
    }
    static void deallocate(void* pointer, std::size_t bytes) {
        ::operator delete(pointer, bytes);
        if (--live == 0)
            std::fputs("every area returned\n", stderr);
    }
};

using ExitTlsf =
    vx::ObjAllocatorToStaticAllocator<vx::AlignedObjAllocator<vx::TlsfObjAllocatorImpl<14, 4, ExitAreas>>>;

struct LateUser {
    LateUser() : block(ExitTlsf::allocate(100)) {}
    // Runs during exit, before the registry: the TLSF must still be there.
    ~LateUser() { ExitTlsf::deallocate(block, 100); }
    void* block;
};

TEST(AllocatorRegistryDeathTest, RegistryRunsAtExitAfterEveryOtherStatic) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static LateUser user;
            static const vx::WString text(500, u'x');
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "every area returned");
}

} // namespace
