#include "platform/sys/SystemError.h"

#include "platform/sys/Utf.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::u16string lastErrorText() {
    return errorText(errno);
}

std::u16string errorText(int error) {
    char buffer[256];
    // GNU strerror_r returns the text, which may or may not live in buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return toUtf16(text);
}

} // namespace platform
