/*
 * Gives the fixed seed while one is set, otherwise a fresh random_device value per call.
 */
#include "platform/sys/Seed.h"

#include "platform/sys/Options.h"

#include <random>

namespace platform {

std::uint32_t seedSource() {
    if (options().seed) {
        return *options().seed;
    }
    std::random_device device;
    return device();
}

} // namespace platform
