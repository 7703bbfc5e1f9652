#include "engine/core/Thread.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs until released, then returns its exit code.
class Worker : public vx::Thread {
public:
    explicit Worker(std::uint32_t code) : code_(code) {}
    ~Worker() override {
        release();
        join();
    }

    void release() { go_.set(); }
    int runs() const { return runs_; }

private:
    std::uint32_t run() override {
        ++runs_;
        go_.wait(vx::infinite);
        return code_;
    }

    std::uint32_t code_;
    vx::Event go_;
    std::atomic<int> runs_{0};
};

TEST(Thread, WaitReturnsOnceRunReturnedAndKeepsItsResult) {
    Worker worker(1234);
    EXPECT_FALSE(worker.isRunning());
    ASSERT_TRUE(worker.start());
    EXPECT_TRUE(worker.isRunning());
    EXPECT_FALSE(worker.wait(0));
    worker.release();
    EXPECT_TRUE(worker.wait(vx::infinite));
    EXPECT_FALSE(worker.isRunning());
    EXPECT_EQ(worker.exitCode(), 1234u);
    EXPECT_TRUE(worker.wait(0)) << "an ended thread stays signalled";
}

TEST(Thread, StartTwiceStartsOneThread) {
    Worker worker(0);
    EXPECT_TRUE(worker.start());
    EXPECT_FALSE(worker.start());
    worker.release();
    worker.wait(vx::infinite);
    EXPECT_FALSE(worker.start()) << "an ended thread is not started again";
    EXPECT_EQ(worker.runs(), 1);
}

TEST(Thread, ThreadsAreWaitedOnLikeEvents) {
    Worker first(1);
    Worker second(2);
    first.start();
    second.start();
    second.release();
    EXPECT_EQ(vx::waitForAny({&first, &second}), 1);
    first.release();
    first.wait(vx::infinite);
    EXPECT_EQ(vx::waitForAny({&first, &second}), 0);
}

TEST(Thread, DestroyingAFinishedThreadIsQuiet) {
    auto worker = std::make_unique<Worker>(5);
    worker->start();
    worker->release();
    ASSERT_TRUE(worker->wait(vx::infinite));
    worker.reset();
    auto unstarted = std::make_unique<Worker>(6);
    unstarted.reset();
}

// Quits and joins in its own destructor, which runs before the base's; run ends while the
// object is still whole.
class QuitOnDestruction : public vx::Thread {
public:
    QuitOnDestruction(vx::Event& started, bool& runningWhenQuit, std::atomic<bool>& finished)
        : started_(started), runningWhenQuit_(runningWhenQuit), finished_(finished) {}

    ~QuitOnDestruction() override {
        runningWhenQuit_ = isRunning();
        quit_.set();
        join();
    }

private:
    std::uint32_t run() override {
        started_.set();
        quit_.wait(vx::infinite);
        finished_ = true;
        return 0;
    }

    vx::Event& started_;
    vx::Event quit_;
    bool& runningWhenQuit_;
    std::atomic<bool>& finished_;
};

TEST(Thread, ASubclassQuitsAndJoinsItsRunningThreadInItsDestructor) {
    vx::Event started;
    bool runningWhenQuit = false;
    std::atomic<bool> finished{false};
    {
        QuitOnDestruction thread(started, runningWhenQuit, finished);
        ASSERT_TRUE(thread.start());
        started.wait(vx::infinite);
    }
    EXPECT_TRUE(runningWhenQuit);
    EXPECT_TRUE(finished) << "run was cut off instead of joined";
}

// Nothing of its own to stop: destroyed at once after the start, before or after run has begun.
struct Quick : vx::Thread {
    std::uint32_t run() override { return 7; }
};

TEST(Thread, DestroyingAThreadAtOnceAfterItsStartIsSafe) {
#if defined(__SANITIZE_THREAD__)
    // Without a destructor of its own nothing orders the base's vtable change after a dispatch of
    // run that has just begun, and the race detector says so: subclasses join in their destructor.
    GTEST_SKIP() << "a subclass that does not join races with its own destruction";
#endif
    for (int i = 0; i < 200; ++i) {
        Quick quick;
        ASSERT_TRUE(quick.start());
    }
    Quick waited;
    waited.start();
    ASSERT_TRUE(waited.wait(vx::infinite));
    EXPECT_EQ(waited.exitCode(), 7u);
}

// Leaves its run going when destroyed: run would go on over a destroyed object.
class NeverJoined : public vx::Thread {
public:
    explicit NeverJoined(vx::Event& started) : started_(started) {}

private:
    std::uint32_t run() override {
        started_.set();
        vx::Event never;
        never.wait(vx::infinite);
        return 0;
    }

    vx::Event& started_;
};

TEST(ThreadDeathTest, DestroyingARunningThreadThatItsSubclassDidNotJoinIsAProgrammingError) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            vx::Event started;
            NeverJoined thread(started);
            thread.start();
            started.wait(vx::infinite);
        },
        "joins its thread in its own destructor");
}

// A thread cannot join itself: destroying its object from its own run is caught. It waits until
// start has returned, so the object it destroys is complete.
class SelfDestroying : public vx::Thread {
public:
    explicit SelfDestroying(vx::Event& started) : started_(started) {}

private:
    std::uint32_t run() override {
        started_.wait(vx::infinite);
        delete this;
        return 0;
    }

    vx::Event& started_;
};

TEST(ThreadDeathTest, DestroyingTheObjectFromItsOwnThreadIsAProgrammingError) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            static vx::Event started;
            static vx::Event never; // the process ends on the other thread
            (new SelfDestroying(started))->start();
            started.set();
            never.wait(vx::infinite);
        },
        "cannot destroy its own object");
}

} // namespace
