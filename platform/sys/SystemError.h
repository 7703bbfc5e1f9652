#pragma once
// The system's text for a failure, as the engine hands it to its error handler.
#include <string>

namespace platform {

// Text of errno as it is now.
std::u16string lastErrorText();
// Text of a given error number.
std::u16string errorText(int error);

} // namespace platform
