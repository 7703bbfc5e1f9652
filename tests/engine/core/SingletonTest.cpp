/*
 * Checks how a singleton is built and ended: a constructor that throws is retried on the next
 * call, two threads that arrive together get one object, and destruction at exit runs in reverse
 * order of creation. The exit order is read from text that the destructors write to the error
 * stream of a child process.
 */
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

struct BuildFailed {};

class Fragile : public vx::Singleton<Fragile> {
public:
    static inline int attempts = 0;

private:
    friend class vx::Singleton<Fragile>;
    // The attempt is counted before the throw, so the first call fails and the second succeeds.
    Fragile() {
        if (++attempts == 1) {
            throw BuildFailed{};
        }
    }
};

TEST(Singleton, ThrowingConstructorIsTriedAgainNextCall) {
    EXPECT_THROW(Fragile::instance(), BuildFailed);
    Fragile& first = Fragile::instance();
    EXPECT_EQ(Fragile::attempts, 2);
    EXPECT_EQ(&Fragile::instance(), &first);
    EXPECT_EQ(Fragile::attempts, 2);
}

// Slow to build, so the second thread arrives while the first is still constructing.
class Slow : public vx::Singleton<Slow> {
public:
    static inline std::atomic<int> constructions{0};
    static inline std::atomic<bool> constructing{false};

private:
    friend class vx::Singleton<Slow>;
    Slow() {
        // Raised before the sleep, so the test can start its second thread while this constructor
        // is still running.
        constructing = true;
        ++constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
};

TEST(Singleton, TwoThreadsMeetingItFirstSeeOneObject) {
    Slow* seen[2] = {};
    std::thread first([&] { seen[0] = &Slow::instance(); });
    // Without this wait the second thread might arrive before construction has begun.
    while (!Slow::constructing) {
        std::this_thread::yield();
    }
    std::thread second([&] { seen[1] = &Slow::instance(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(Slow::constructions, 1);
}

// Exit order: three singletons log their destruction in a fresh process that exits normally.
// Keys registers with Hub in its constructor, so Hub is finished first and outlives Keys.
void log(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

class Config : public vx::Singleton<Config> {
    friend class vx::Singleton<Config>;
    Config() = default;
    ~Config() { log("~Config "); }
};

class Hub : public vx::Singleton<Hub> {
public:
    void join() { ++members_; }
    void leave() { --members_; }

private:
    friend class vx::Singleton<Hub>;
    Hub() = default;
    ~Hub() { log(members_ == 0 ? "~Hub(empty) " : "~Hub(members left) "); }
    int members_ = 0;
};

class Keys : public vx::Singleton<Keys> {
    friend class vx::Singleton<Keys>;
    Keys() { Hub::instance().join(); }
    // Uses Hub during exit, which works because Hub was completed inside the Keys constructor and
    // so is destroyed after Keys.
    ~Keys() {
        Hub::instance().leave();
        log("~Keys ");
    }
};

TEST(SingletonExitTest, DestroyedInReverseOrderOfCreation) {
    // This style runs the test program anew for the child, so singletons created by earlier tests
    // are absent from the output.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Config::instance();
            Keys::instance();
            Hub::instance();
            log("exit: ");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "exit: ~Keys ~Hub\\(empty\\) ~Config ");
}

} // namespace
