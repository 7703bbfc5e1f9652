#include "engine/core/Thread.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs until released, then returns its exit code.
class Worker : public vx::Thread {
public:
    explicit Worker(std::uint32_t code) : code_(code) {}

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

// Its owner quits it in its own destructor, which runs before the base's; the events outlive the
// object, so run never touches a member once destruction has begun.
class QuitOnDestruction : public vx::Thread {
public:
    QuitOnDestruction(vx::Event& started, vx::Event& quit, bool& runningWhenQuit, std::atomic<bool>& finished)
        : started_(started), quit_(quit), runningWhenQuit_(runningWhenQuit), finished_(finished) {}

    ~QuitOnDestruction() override {
        runningWhenQuit_ = isRunning();
        quit_.set();
    }

private:
    std::uint32_t run() override {
        vx::Event& quit = quit_;
        std::atomic<bool>& finished = finished_;
        started_.set();
        quit.wait(vx::infinite);
        finished = true;
        return 0;
    }

    vx::Event& started_;
    vx::Event& quit_;
    bool& runningWhenQuit_;
    std::atomic<bool>& finished_;
};

TEST(Thread, DestroyingAThreadStillRunningAfterItsQuitJoinsIt) {
    vx::Event started;
    vx::Event quit;
    bool runningWhenQuit = false;
    std::atomic<bool> finished{false};
    {
        QuitOnDestruction thread(started, quit, runningWhenQuit, finished);
        ASSERT_TRUE(thread.start());
        started.wait(vx::infinite);
    }
    EXPECT_TRUE(runningWhenQuit);
    EXPECT_TRUE(finished) << "run was cut off instead of joined";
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
