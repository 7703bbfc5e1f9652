/*
 * Swaps the global error handler for one that throws, and turns the exception into a return value.
 */
#include "tests/support/ThrowingErrorHandler.h"

namespace vx::test {
namespace {

void throwFatalError(const char16_t* text) {
    throw FatalError{text};
}

} // namespace

ThrowingErrorHandler::ThrowingErrorHandler() : previous_(errorHandler) {
    errorHandler = &throwFatalError;
}

ThrowingErrorHandler::~ThrowingErrorHandler() {
    errorHandler = previous_;
}

std::optional<std::u16string> fatalErrorOf(const std::function<void()>& action) {
    // Restored on every way out, also when action throws something other than FatalError, which
    // passes through.
    const ThrowingErrorHandler installed;
    try {
        action();
    } catch (const FatalError& error) {
        return error.text;
    }
    return std::nullopt;
}

} // namespace vx::test
