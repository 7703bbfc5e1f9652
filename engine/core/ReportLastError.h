#pragma once
// Hands the system's text of the last failed call to the fatal-error hook.

namespace vx {

[[noreturn]] void reportLastError();

} // namespace vx
