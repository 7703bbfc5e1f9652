// Two generations give the same bytes, whatever the number of threads and the order of entries, and
// nothing that depends on when they ran goes into the files.
#include "tests/tools/datagen/TestReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace datagen::test {
namespace {

// The second run takes the manifest backwards with a different second argument to generate, then
// is compared with the shared generatedData(). Results are expected in the order the assets were
// passed, so entry i of the first run pairs with the mirrored one: of 5 entries, first[0] meets
// again[4].
TEST(Determinism, RegeneratingGivesIdenticalBytes) {
    std::vector<const Asset*> reversed;
    for (const Asset& asset : manifest()) {
        reversed.push_back(&asset);
    }
    std::reverse(reversed.begin(), reversed.end());
    const std::vector<GeneratedEntry> again = Generator::generate(reversed, 3);
    const std::vector<GeneratedEntry>& first = generatedData();
    // Must stop the test on a mismatch, since the mirrored index below is only in range for equal
    // sizes.
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const GeneratedEntry& other = again[first.size() - 1 - i];
        ASSERT_EQ(other.name, first[i].name);
        // Compared inside EXPECT_TRUE so that a failure prints the name instead of both byte
        // arrays.
        EXPECT_TRUE(other.bytes == first[i].bytes) << first[i].name;
    }
    // Turned back to manifest order first, because an archive's bytes depend on the order of its
    // entries.
    std::vector<GeneratedEntry> inOrder(again.rbegin(), again.rend());
    EXPECT_TRUE(Generator::archive(inOrder) == Generator::archive(first));
}

// The chunk types of a PNG file, in order.
std::vector<std::string> chunksOf(const std::vector<std::uint8_t>& png) {
    std::vector<std::string> chunks;
    // Chunks start after the 8-byte signature; the condition guarantees that length and type can
    // be read.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
                                     std::uint32_t{png[at + 2]} << 8 | png[at + 3];
        chunks.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                            png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The length counts only the chunk's data, so 12 covers length, type and checksum: a
        // 13-byte IHDR at 8 puts the next chunk at 33.
        at += 12 + std::size_t{length};
    }
    return chunks;
}

TEST(Determinism, PicturesCarryNoTimeStampOrText) {
    // An allow list, so tIME, tEXt or any other additional chunk fails without being named here.
    const std::set<std::string> pictureChunks = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"};
    for (const GeneratedEntry& entry : generatedData()) {
        if (std::holds_alternative<ImageParams>(findAsset(entry.name)->params)) {
            for (const std::string& chunk : chunksOf(entry.bytes)) {
                EXPECT_EQ(pictureChunks.count(chunk), 1u) << entry.name << ": chunk " << chunk;
            }
        }
    }
}

} // namespace
} // namespace datagen::test
