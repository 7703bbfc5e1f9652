#pragma once
// Anything a thread can wait on: events, threads and the waitable timer. Each wraps one
// pollable platform handle.
#include "platform/sys/Wait.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <initializer_list>
#include <span>

namespace vx {

// Wait time without a limit.
constexpr std::uint32_t infinite = platform::waitInfinite;

class Waitable : boost::noncopyable {
public:
    virtual ~Waitable() = default;
    virtual platform::Handle nativeHandle() const = 0;
    // True when the object was signalled within the time; a failed wait is fatal.
    virtual bool wait(std::uint32_t milliseconds) = 0;

protected:
    // A failed platform call hands the system's text to the error handler.
    static void check(bool succeeded);
    // The result of a platform wait: a failure goes to the error handler.
    static bool signalled(platform::WaitResult result);
    // Waits on nativeHandle.
    bool waitOnHandle(std::uint32_t milliseconds) const;
};

// Waits without a limit until any object is signalled; returns the lowest signalled index.
int waitForAny(std::span<Waitable* const> objects);
int waitForAny(std::initializer_list<Waitable*> objects);

} // namespace vx
