/*
 * Holds the one Options instance of the process and overlays it with environment variables; a
 * variable that is unset or empty leaves its switch as it was.
 */
#include "platform/sys/Options.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool flag(const char* name, bool fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return fallback;
    }
    // Only exactly "0" turns a switch off; "00" or "no" turns it on.
    return std::strcmp(value, "0") != 0;
}

} // namespace

Options& options() {
    static Options instance;
    return instance;
}

void loadOptionsFromEnvironment() {
    Options& o = options();
    o.headless = flag("VX_HEADLESS", o.headless);
    o.forceForeground = flag("VX_FOREGROUND", o.forceForeground);
    o.virtualClock = flag("VX_VIRTUAL_CLOCK", o.virtualClock);
    if (const char* seed = std::getenv("VX_SEED"); seed != nullptr && *seed != '\0') {
        char* end = nullptr;
        unsigned long value = std::strtoul(seed, &end, 10);
        // The number must reach the end of the string: "12x" is ignored as a whole rather than
        // read as 12.
        if (*end == '\0') {
            o.seed = static_cast<std::uint32_t>(value);
        }
    }
}

} // namespace platform
