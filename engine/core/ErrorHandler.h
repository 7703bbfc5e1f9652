#pragma once
// The one fatal-error hook. Every engine failure passes a Japanese message (or the
// system's error text) here; the handler never returns.

namespace vx {

using ErrorHandlerFunction = void (*)(const char16_t* text);

// Default: ignore the text and end the process through std::terminate.
extern ErrorHandlerFunction errorHandler;

// Calls errorHandler; should a handler break its contract and return, the process aborts.
[[noreturn]] void fatalError(const char16_t* text);

} // namespace vx
