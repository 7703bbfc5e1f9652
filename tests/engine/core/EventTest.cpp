/*
 * Checks that an event stays signalled through repeated waits until it is reset, that a set on one
 * thread ends a wait on another, and that a wait on several objects returns the lowest signalled
 * index. Failed waits are observed through the text that reaches the fatal error hook.
 */
#include "engine/core/Event.h"

#include "engine/core/Thread.h"
#include "platform/sys/SystemError.h"
#include "tests/support/ThrowingErrorHandler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

TEST(Event, WaitFollowsSetAndReset) {
    vx::Event event;
    EXPECT_FALSE(event.wait(0));
    event.set();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(event.wait(0)) << "wait " << i;
    }
    // Returns at once because no successful wait above cleared the event; if one had, this line
    // would hang.
    EXPECT_TRUE(event.wait(vx::infinite));
    event.reset();
    EXPECT_FALSE(event.wait(0));
    EXPECT_FALSE(event.wait(1));
}

TEST(Event, SetOnAnotherThreadWakesTheWaiter) {
    vx::Event ready;
    std::thread setter([&] { ready.set(); });
    EXPECT_TRUE(ready.wait(vx::infinite));
    setter.join();
}

TEST(WaitForAny, ReturnsTheLowestSignalledIndex) {
    vx::Event command;
    vx::Event notify;
    notify.set();
    EXPECT_EQ(vx::waitForAny({&command, &notify}), 1);
    command.set();
    EXPECT_EQ(vx::waitForAny({&command, &notify}), 0);
    command.reset();
    EXPECT_EQ(vx::waitForAny({&command, &notify}), 1);
}

TEST(WaitForAny, GathersMoreThan64Objects) {
    std::vector<std::unique_ptr<vx::Event>> events(100);
    std::vector<vx::Waitable*> objects;
    for (auto& event : events) {
        event = std::make_unique<vx::Event>();
        objects.push_back(event.get());
    }
    events[99]->set();
    EXPECT_EQ(vx::waitForAny(objects), 99);
    // Event 99 is still set, so 64 shows that the lowest index wins beyond the first 64 objects
    // too.
    events[64]->set();
    EXPECT_EQ(vx::waitForAny(objects), 64);
}

// A thread that was never started has no handle to wait on: the system's text goes to the hook.
class Idle : public vx::Thread {
    std::uint32_t run() override { return 0; }
};

TEST(WaitForAny, FailedWaitReportsTheSystemText) {
    Idle idle;
    vx::Event event;
    // The signalled event stands first in the list, yet the bad handle behind it must still be
    // reported.
    event.set();
    const std::u16string badHandle = platform::errorText(EBADF);
    EXPECT_EQ(vx::test::fatalErrorOf([&] { vx::waitForAny({&event, &idle}); }), badHandle);
    EXPECT_EQ(vx::test::fatalErrorOf([&] { idle.wait(0); }), badHandle);
}

} // namespace
