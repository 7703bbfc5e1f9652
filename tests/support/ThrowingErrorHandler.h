#pragma once
// Makes fatal errors testable in-process: while an installer lives, vx::errorHandler throws
// FatalError with the message instead of ending the process. Main thread only.
#include "engine/core/ErrorHandler.h"

#include <boost/noncopyable.hpp>

#include <functional>
#include <optional>
#include <string>

namespace vx::test {

struct FatalError {
    std::u16string text;
};

class ThrowingErrorHandler : boost::noncopyable {
public:
    ThrowingErrorHandler();
    // Puts back the handler that was installed before.
    ~ThrowingErrorHandler();

private:
    ErrorHandlerFunction previous_;
};

// The message of the fatal error that action raised, or nothing when it returned normally.
std::optional<std::u16string> fatalErrorOf(const std::function<void()>& action);

} // namespace vx::test
