/*
 * Sends fatal errors through one replaceable function pointer, which starts out at a handler that
 * terminates.
 */
#include "engine/core/ErrorHandler.h"

#include <cstdlib>
#include <exception>

namespace vx {
namespace {

void defaultErrorHandler(const char16_t*) {
    std::terminate();
}

} // namespace

ErrorHandlerFunction errorHandler = &defaultErrorHandler;

void fatalError(const char16_t* text) {
    errorHandler(text);
    std::abort();
}

} // namespace vx
