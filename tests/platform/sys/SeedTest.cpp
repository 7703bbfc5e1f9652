/*
 * Checks that a fixed seed is handed out unchanged on every draw, and that draws differ when none
 * is set.
 */
#include "platform/sys/Seed.h"

#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Seed, FixedSeedReplacesTheRandomSource) {
    vx::test::ScopedOptions options;
    options->seed = 12345;
    EXPECT_EQ(platform::seedSource(), 12345u);
    EXPECT_EQ(platform::seedSource(), 12345u);
}

TEST(Seed, WithoutFixedSeedDrawsVary) {
    vx::test::ScopedOptions options;
    options->seed.reset();
    std::set<std::uint32_t> draws;
    for (int i = 0; i < 4; ++i) {
        draws.insert(platform::seedSource());
    }
    // One differing value is enough, so a chance repeat among the four draws does not fail the
    // test.
    EXPECT_GT(draws.size(), 1u);
}

} // namespace
