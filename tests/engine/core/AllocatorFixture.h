#pragma once
// Fixture for the allocator suites: a fresh allocator object over a counting source. Each test
// releases what it took, so the allocator's destruction must leave the source with nothing live.
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx::test {

template <class Source, class Allocator>
class AllocatorFixture : public ::testing::Test {
protected:
    void SetUp() override { firstAllocation_ = Source::counter().allocations(); }

    void TearDown() override {
        allocator_.reset();
        EXPECT_EQ(Source::counter().liveCount(), 0u);
        EXPECT_EQ(Source::counter().mismatches(), 0u);
    }

    // Blocks the source handed out during this test.
    std::size_t taken() const { return Source::counter().allocations() - firstAllocation_; }

    std::unique_ptr<Allocator> allocator_ = std::make_unique<Allocator>();

private:
    std::size_t firstAllocation_ = 0;
};

} // namespace vx::test
