// Two generations give the same bytes, whatever the number of threads and the order of entries.
#include "tests/tools/datagen/TestReaders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace datagen::test {
namespace {

TEST(Determinism, RegeneratingGivesIdenticalBytes) {
    std::vector<const Asset*> reversed;
    for (const Asset& asset : manifest()) {
        reversed.push_back(&asset);
    }
    std::reverse(reversed.begin(), reversed.end());
    const std::vector<GeneratedEntry> again = Generator::generate(reversed, 3);
    const std::vector<GeneratedEntry>& first = generatedData();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const GeneratedEntry& other = again[first.size() - 1 - i];
        ASSERT_EQ(other.name, first[i].name);
        EXPECT_TRUE(other.bytes == first[i].bytes) << first[i].name;
    }
    std::vector<GeneratedEntry> inOrder(again.rbegin(), again.rend());
    EXPECT_TRUE(Generator::archive(inOrder) == Generator::archive(first));
}

} // namespace
} // namespace datagen::test
