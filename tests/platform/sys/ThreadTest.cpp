/*
 * Exercises the thread wrapper on real threads: start, result, join, destruction and priority.
 * Events hold a body at a known point, so a running thread can be inspected without sleeps. The
 * thread's handle is waited on like an event's and becomes signalled once the body has ended.
 * Priorities are read back from the kernel as nice values, which Linux keeps for each thread.
 */
#include "platform/sys/Thread.h"

#include "platform/sys/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::WaitResult;

int niceOf(pid_t tid) {
    // A nice value of -1 is valid, so the return value cannot show a failure. Only errno can, and
    // it must be cleared first because a successful call does not reset it.
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, id_t(tid));
    EXPECT_EQ(errno, 0);
    return nice;
}

int ownNice() {
    return niceOf(gettid());
}

TEST(PlatformThread, RunsBodyAndKeepsItsResult) {
    platform::Event go;
    platform::Thread thread;
    EXPECT_EQ(thread.handle(), platform::invalidHandle);
    ASSERT_TRUE(thread.start([&] {
        platform::waitFor(go.handle(), platform::waitInfinite);
        return 42u;
    }));
    EXPECT_TRUE(thread.running());
    // The body is still blocked on go, so a wait of zero must time out.
    EXPECT_EQ(platform::waitFor(thread.handle(), 0), WaitResult::timedOut);
    go.set();
    EXPECT_EQ(platform::waitFor(thread.handle(), platform::waitInfinite), WaitResult::signalled);
    EXPECT_FALSE(thread.running());
    EXPECT_EQ(thread.exitCode(), 42u);
    EXPECT_EQ(platform::waitFor(thread.handle(), 0), WaitResult::signalled) << "stays signalled";
    EXPECT_TRUE(thread.join());
    // The first join used up the thread, so there is nothing left to join.
    EXPECT_FALSE(thread.join());
}

TEST(PlatformThread, StartsOnce) {
    std::atomic<int> runs{0};
    platform::Thread thread;
    auto body = [&] { return std::uint32_t(++runs); };
    EXPECT_TRUE(thread.start(body));
    EXPECT_FALSE(thread.start(body));
    thread.join();
    EXPECT_EQ(runs, 1);
}

// The body may ask its own thread object about itself from its first instruction on.
TEST(PlatformThread, BodySeesItsOwnThreadStartedAtOnce) {
    platform::Thread thread;
    ASSERT_TRUE(thread.start([&] {
        const bool started =
            thread.started() && thread.running() && thread.handle() != platform::invalidHandle;
        return started ? 1u : 0u;
    }));
    EXPECT_TRUE(thread.join());
    EXPECT_EQ(thread.exitCode(), 1u);
}

TEST(PlatformThread, DestructorJoinsARunningThread) {
    // Both objects live outside the block because the body still uses them while the thread's
    // destructor waits at the closing brace.
    std::atomic<bool> finished{false};
    platform::Event go;
    {
        platform::Thread thread;
        thread.start([&] {
            platform::waitFor(go.handle(), platform::waitInfinite);
            finished = true;
            return 0u;
        });
        // Must come before the closing brace, or the destructor would wait forever for a blocked
        // body.
        go.set();
    }
    EXPECT_TRUE(finished);
}

// Lowering a priority needs no privilege, so both paths can be checked on any machine.
TEST(PlatformThread, AppliesPriorityBeforeAndAfterStart) {
    const int base = niceOf(getpid());
    // Nice values stop at 19. From a base of 17 the two steps read 18 and 19; from 18 the second
    // would be cut off at 19.
    if (base + 2 > 19) {
        GTEST_SKIP() << "process already runs at the lowest priority";
    }
    platform::Event started;
    platform::Event go;
    std::atomic<int> niceAtStart{0};
    std::atomic<int> niceLater{0};
    platform::Thread thread;
    thread.setPriority(-1);
    thread.start([&] {
        niceAtStart = ownNice();
        started.set();
        platform::waitFor(go.handle(), platform::waitInfinite);
        niceLater = ownNice();
        return 0u;
    });
    // Without this wait the second priority could be set before the body has read the first.
    platform::waitFor(started.handle(), platform::waitInfinite);
    thread.setPriority(-2);
    go.set();
    thread.join();
    EXPECT_EQ(niceAtStart, base + 1);
    // Each priority counts from the base and not from the previous one: -1 and then -2 give base +
    // 2, not base + 3.
    EXPECT_EQ(niceLater, base + 2);
}

} // namespace
