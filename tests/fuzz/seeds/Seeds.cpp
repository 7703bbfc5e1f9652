/*
 * Turns text into bytes one for one, embedded NULs included.
 */
#include "tests/fuzz/seeds/Seeds.h"

namespace fuzz_seeds {

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

} // namespace fuzz_seeds
