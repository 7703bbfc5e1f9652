/*
 * Passes the last system error's text to fatalError, which must not return.
 */
#include "engine/core/ReportLastError.h"

#include "engine/core/ErrorHandler.h"
#include "platform/sys/SystemError.h"

namespace vx {

void reportLastError() {
    fatalError(platform::lastErrorText().c_str());
}

} // namespace vx
