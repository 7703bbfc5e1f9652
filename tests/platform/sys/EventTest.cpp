/*
 * Checks events that stay set until they are reset, first alone and then in waits on several
 * handles. Waiting doesn't clear an event, so the tests can poll one repeatedly or add lower
 * signals to those already set. Failures are told by a result value, with errno giving the cause.
 */
#include "platform/sys/Event.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

using platform::Event;
using platform::WaitResult;

// A timeout of 0 polls, so an unset event answers at once instead of blocking.
bool signalled(const Event& event) {
    return platform::waitFor(event.handle(), 0) == WaitResult::signalled;
}

TEST(PlatformEvent, StaysSignalledFromSetUntilReset) {
    Event event;
    ASSERT_TRUE(event.valid());
    EXPECT_FALSE(signalled(event));
    ASSERT_TRUE(event.set());
    ASSERT_TRUE(event.set());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(signalled(event)) << "wait " << i;
    }
    ASSERT_TRUE(event.reset());
    EXPECT_FALSE(signalled(event)) << "one reset clears any number of sets";
    EXPECT_TRUE(event.reset()) << "resetting an unsignalled event succeeds";
}

TEST(PlatformEvent, TimesOutWhenNotSet) {
    Event event;
    EXPECT_EQ(platform::waitFor(event.handle(), 1), WaitResult::timedOut);
}

TEST(PlatformEvent, ClosedEventFailsItsCalls) {
    Event event;
    ASSERT_TRUE(event.close());
    EXPECT_TRUE(event.close()) << "closing twice is harmless";
    EXPECT_FALSE(event.set());
    EXPECT_EQ(platform::waitFor(event.handle(), 0), WaitResult::failed);
    EXPECT_EQ(errno, EBADF);
}

// handles_[i] belongs to events_[i], so a returned index names an event. The handles are usable
// only while events_ holds their owners.
class WaitForAny : public testing::Test {
protected:
    explicit WaitForAny(std::size_t count = 3) {
        for (std::size_t i = 0; i < count; ++i) {
            events_.push_back(std::make_unique<Event>());
            handles_.push_back(events_.back()->handle());
        }
    }

    std::vector<std::unique_ptr<Event>> events_;
    std::vector<platform::Handle> handles_;
};

TEST_F(WaitForAny, ReturnsLowestSignalledIndex) {
    events_[2]->set();
    EXPECT_EQ(platform::waitForAny(handles_), 2);
    events_[1]->set();
    EXPECT_EQ(platform::waitForAny(handles_), 1);
    events_[0]->set();
    EXPECT_EQ(platform::waitForAny(handles_), 0);
}

// The bad handle fails the whole wait even though event 0 is already signalled.
TEST_F(WaitForAny, InvalidHandleFails) {
    handles_.push_back(platform::invalidHandle);
    events_[0]->set();
    EXPECT_EQ(platform::waitForAny(handles_), -1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(platform::waitForAny({}), -1);
}

class WaitForManyHandles : public WaitForAny {
protected:
    WaitForManyHandles() : WaitForAny(70) {}
};

// The index must count from the start of the list: 67, not 67 - 64 = 3.
TEST_F(WaitForManyHandles, FindsHandlesBeyondTheFirst64) {
    events_[67]->set();
    EXPECT_EQ(platform::waitForAny(handles_), 67);
}

} // namespace
