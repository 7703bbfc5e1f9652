/*
 * Checks how an archive file is parsed into an ArchiveTable, how names are looked up in it and how
 * ArcInStream reads a single entry. Most tests write a small archive into a temporary directory,
 * load a table from its path and then query the table or open streams on it. The table keeps
 * names, offsets and sizes in memory, while a stream opens the file anew, which is why several
 * tests change the file between the two steps. Failures are caught with fatalErrorOf, which yields
 * the error text, or nullopt when there was none. The last test covers the table shared by the
 * whole process.
 */
#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"

#include "platform/sys/Utf.h"
#include "tests/support/PatchBytes.h"
#include "tests/support/StreamHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tools/writers/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace vx::test;

class ArchiveTest : public ::testing::Test {
protected:
    // Entries A (10 bytes) and B (5 bytes), both with five-character names.
    vx::WString writeAB() const {
        return dir.writeArchive({{u"alpha", bytesOf("AAAAAAAAAA")}, {u"bravo", bytesOf("BBBBB")}});
    }

    TempDir dir;
};

TEST_F(ArchiveTest, ContentsStartRightAfterTheTableInTableOrder) {
    const vx::ArchiveTable table(writeAB());
    EXPECT_EQ(table.count(), 2u);
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(wide(table.entries()[0].name), u"alpha");
    EXPECT_EQ(wide(table.entries()[1].name), u"bravo");
    const vx::ArchiveLocation a = table.find(toWString(u"alpha"));
    const vx::ArchiveLocation b = table.find(toWString(u"bravo"));
    // The file stores sizes but no offsets. The count takes 4 bytes and each entry 2 + 12 + 4 =
    // 18, the name being five characters and a NUL of two bytes each: 4 + 2 * 18 = 40. The second
    // content follows the first at 40 + 10 = 50.
    EXPECT_EQ(a.offset, 40u);
    EXPECT_EQ(a.size, 10u);
    EXPECT_EQ(b.offset, 50u);
    EXPECT_EQ(b.size, 5u);
}

TEST_F(ArchiveTest, AnEmptyArchiveLoadsAndFindsNothing) {
    const vx::ArchiveTable table(dir.writeArchive({}));
    EXPECT_EQ(table.count(), 0u);
    // The message carries the name as it was asked for, with "data/" still in front.
    EXPECT_EQ(fatalErrorOf([&] { table.find(toWString(u"data/image/a.png")); }),
              u"data/image/a.png が見つかりません");
}

TEST_F(ArchiveTest, LookupMatchesTheExactNameOrTheNameAfterDataSlash) {
    const vx::ArchiveTable table(dir.writeArchive({{u"image/a.png", bytesOf("1")},
                                                   {u"twin", bytesOf("first")},
                                                   {u"twin", bytesOf("second")},
                                                   {u"data/kept.txt", bytesOf("k")}}));
    // 0 can stand for "not found" because the table comes first in the file, so no content starts
    // there.
    struct Case {
        std::u16string query;
        std::uint32_t offset; // 0: not found
    };
    // Comes to 4 + 30 + 32 + 34 = 100. The contents before "data/kept.txt" take 1 + 5 + 6 bytes,
    // hence its offset of tableEnd + 12.
    const std::uint32_t tableEnd = 4 + (2 + 24 + 4) + 2 * (2 + 10 + 4) + (2 + 28 + 4);
    // One leading "data/" may be dropped from the query, but it is never added:
    // "data/data/kept.txt" finds "data/kept.txt", while "kept.txt" finds nothing. Case, slashes
    // and trailing blanks have to match exactly.
    const Case cases[] = {
        {u"image/a.png", tableEnd},
        {u"data/image/a.png", tableEnd},
        {u"twin", tableEnd + 1}, // the first of two equal names
        {u"data/twin", tableEnd + 1},
        {u"data/kept.txt", tableEnd + 12},
        {u"data/data/kept.txt", tableEnd + 12},
        {u"kept.txt", 0},
        {u"DATA/twin", 0},
        {u"data\\twin", 0},
        {u"data//twin", 0},
        {u"Image/a.png", 0},
        {u"image/a.pn", 0},
        {u"image/a.png ", 0},
        {u"data/", 0},
        {u"", 0},
    };
    for (const Case& c : cases) {
        std::optional<vx::ArchiveLocation> found;
        const std::optional<std::u16string> error =
            fatalErrorOf([&] { found = table.find(toWString(c.query)); });
        if (c.offset == 0) {
            EXPECT_EQ(error, c.query + u" が見つかりません");
        } else {
            // An assertion that ends the test, since the next line dereferences the optional.
            ASSERT_TRUE(found.has_value()) << platform::toUtf8(c.query);
            EXPECT_EQ(found->offset, c.offset) << platform::toUtf8(c.query);
        }
    }
}

TEST_F(ArchiveTest, EntryStreamSeeksFromTheEndAndReadsOnlyItsEntry) {
    const vx::ArchiveTable table(writeAB());
    vx::ArcInStream stream(table, toWString(u"data/alpha"));
    EXPECT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.size(), 10u);
    // Origin 2 counts from the end of the entry, not of the file: 10 - 3 = 7.
    ASSERT_TRUE(stream.seek(-3, 2));
    EXPECT_EQ(stream.tell(), 7u);
    // Only three bytes are left. The content of "bravo" follows directly in the file, so a stream
    // that ignored the entry's end would return "AAABB".
    EXPECT_EQ(readText(stream, 5), "AAA");
    EXPECT_EQ(readText(stream, 5), "");
    // A position within the entry is always accepted, also on the empty entry a close leaves.
    stream.close();
    EXPECT_TRUE(stream.seekAbsolute(0));
    EXPECT_FALSE(stream.seekAbsolute(1));
    EXPECT_EQ(stream.tell(), 0u);
}

TEST_F(ArchiveTest, TwoStreamsReadAlternatelyKeepTheirOwnPlace) {
    const vx::ArchiveTable table(
        dir.writeArchive({{u"one", bytesOf("abcdefghij")}, {u"two", bytesOf("KLMNOPQ")}}));
    vx::ArcInStream one(table, toWString(u"data/one"));
    vx::ArcInStream two(table, toWString(u"two"));
    std::string first, second;
    // Reads of three take 3, 3, 3 and 1 bytes from the first stream and 3, 3, 1 and 0 from the
    // second. A file position shared by both would mix up the texts.
    for (int i = 0; i < 4; ++i) {
        first += readText(one, 3);
        second += readText(two, 3);
    }
    EXPECT_EQ(first, "abcdefghij");
    EXPECT_EQ(second, "KLMNOPQ");
}

TEST_F(ArchiveTest, OpenFailuresNameWhatIsMissing) {
    const vx::WString path = writeAB();
    const vx::ArchiveTable table(path);
    std::optional<vx::ArcInStream> stream;
    EXPECT_EQ(fatalErrorOf([&] { stream.emplace(table, toWString(u"data/charlie")); }),
              u"data/charlie が見つかりません");

    // "alpha" is still in the loaded table, so the error now names the archive that cannot be
    // opened and no longer the entry.
    std::filesystem::remove(platform::toUtf8(path));
    EXPECT_EQ(fatalErrorOf([&] { stream.emplace(table, toWString(u"data/alpha")); }),
              wide(path) + u" が開けません");
    EXPECT_EQ(fatalErrorOf([&] { vx::ArchiveTable again(path); }), wide(path) + u" が開けません");

    // A pipe in its place is not waited on.
    ASSERT_EQ(::mkfifo(platform::toUtf8(path).c_str(), 0600), 0);
    EXPECT_EQ(fatalErrorOf([&] { stream.emplace(table, toWString(u"data/alpha")); }),
              wide(path) + u" が開けません");
    EXPECT_EQ(fatalErrorOf([&] { vx::ArchiveTable again(path); }), wide(path) + u" が開けません");
}

TEST_F(ArchiveTest, AnArchiveThatShrankAfterLoadingIsCorrupt) {
    const vx::WString path = writeAB();
    const vx::ArchiveTable table(path);
    // 52 lies inside the second entry: "alpha" occupies 40 to 50 and still opens, "bravo" needs
    // the bytes up to 55 and is refused when its stream is opened.
    std::filesystem::resize_file(platform::toUtf8(path), 52);
    std::optional<vx::ArcInStream> stream;
    EXPECT_EQ(fatalErrorOf([&] { stream.emplace(table, toWString(u"alpha")); }), std::nullopt);
    EXPECT_EQ(fatalErrorOf([&] { stream.emplace(table, toWString(u"bravo")); }),
              wide(path) + u" が壊れています");
}

// Byte layout of writeAB(): count at 0; alpha's length at 4, name at 6, NUL at 16, size at 18;
// bravo's length at 22, name at 24, size at 36; contents from 40 to 55.
TEST_F(ArchiveTest, CorruptTablesAreReportedWithoutReadingPastTheFile) {
    writers::ArchiveWriter writer;
    writer.add(u"alpha", bytesOf("AAAAAAAAAA"));
    writer.add(u"bravo", bytesOf("BBBBB"));
    const Bytes good = writer.image();
    // The fixed offsets used by the damage functions hold only for this layout, so a change in the
    // writer stops the test here.
    ASSERT_EQ(good.size(), 55u);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each case breaks one rule of the table. With a count of 3, a third entry would be read from
    // the contents at 40, where "AA" gives a name length of 0x4141. The wrapping size is 2^32 -
    // 30: added to 40 in 32 bits it gives 10, which would look valid, so the sum needs more than
    // 32 bits. A last size of 6 ends at 56, one byte past the file's 55.
    const Case cases[] = {
        {"count above what the file holds", [](Bytes& b) { putU32(b, 0, 9); }},
        {"count of 2^32 - 1", [](Bytes& b) { putU32(b, 0, 0xFFFFFFFF); }},
        {"count reaching into the contents", [](Bytes& b) { putU32(b, 0, 3); }},
        {"odd name length", [](Bytes& b) { putU16(b, 4, 11); }},
        {"name length above 2048",
         [](Bytes& b) {
             putU16(b, 4, 2050);
             // The file grows so that 2050 bytes of name would fit; only the limit on the length
             // can then refuse it.
             b.resize(8192);
         }},
        {"largest name length",
         [](Bytes& b) {
             putU16(b, 4, 0xFFFF);
             // Larger than 0xFFFF plus the bytes before the name, so the end of the file is not
             // what stops this length.
             b.resize(0x20000);
         }},
        {"name without NUL", [](Bytes& b) { putU16(b, 16, u'x'); }},
        {"last size one past the end", [](Bytes& b) { putU32(b, 36, 6); }},
        {"first size past the end", [](Bytes& b) { putU32(b, 18, 16); }},
        {"sizes wrapping 32 bits", [](Bytes& b) { putU32(b, 18, 0xFFFFFFE2); }},
        {"largest size", [](Bytes& b) { putU32(b, 36, 0xFFFFFFFF); }},
        {"contents cut short", [](Bytes& b) { b.resize(54); }},
        {"table cut in the last size", [](Bytes& b) { b.resize(39); }},
        {"table cut in a name", [](Bytes& b) { b.resize(30); }},
        {"table cut after the count", [](Bytes& b) { b.resize(4); }},
        {"count cut short", [](Bytes& b) { b.resize(2); }},
        {"empty file", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        // Starts from the sound image each time, so that damage does not pile up from case to
        // case.
        Bytes bytes = good;
        c.damage(bytes);
        const vx::WString path = dir.writeFile(u"data.dat", bytes);
        EXPECT_EQ(fatalErrorOf([&] { vx::ArchiveTable table(path); }), wide(path) + u" が壊れています")
            << c.what;
    }
}

TEST_F(ArchiveTest, UnusualButSoundArchivesLoad) {
    writers::ArchiveWriter writer;
    // 1023 characters and the NUL make 2048 bytes, the limit that the corrupt case above exceeds
    // with 2050.
    writer.add(std::u16string(1023, u'名'), bytesOf("long"));
    writer.add(u"empty", {});
    Bytes bytes = writer.image();
    bytes.push_back(0x7F); // trailing bytes after the contents are ignored
    const vx::ArchiveTable table(dir.writeFile(u"data.dat", bytes));
    EXPECT_EQ(table.find(vx::WString(1023, u'名')).size, 4u);
    vx::ArcInStream empty(table, toWString(u"data/empty"));
    // An entry of size 0 is found and opened like any other; it just has nothing to read.
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(readText(empty, 10), "");
}

// In a child process of its own, so that the one table of the process starts unloaded.
void shareOneTableBetweenThreads() {
    // Counts the checks that failed and becomes the exit code, so that only 0 passes.
    int failures = 0;
    {
        // std::exit does not destroy local objects, so the directory and the stream live in an
        // inner block that ends before it.
        TempDir dir;
        dir.writeArchive({{u"alpha", bytesOf("AAAAAAAAAA")}});
        // instance() takes no path, so the archive has to be found from the working directory.
        if (chdir(dir.path().c_str()) != 0) {
            std::exit(2);
        }
        const vx::ArchiveTable* seen[2] = {};
        std::thread first([&] { seen[0] = &vx::ArchiveTable::instance(); });
        std::thread second([&] { seen[1] = &vx::ArchiveTable::instance(); });
        first.join();
        second.join();
        // Read only after both joins, so the threads' writes to the array are complete.
        failures += seen[0] != seen[1];
        // Without a table argument the stream looks its entry up in the shared table.
        vx::ArcInStream stream(toWString(u"data/alpha"));
        failures += readText(stream, 20) != "AAAAAAAAAA";
        // Loaded once: with the file gone, the table is still there and nothing is read again.
        std::filesystem::remove("data.dat");
        failures += &vx::ArchiveTable::instance() != seen[0];
        // The only entry starts right after the table, at 4 + 2 + 12 + 4 = 22.
        failures += vx::ArchiveTable::instance().find(toWString(u"alpha")).offset != 4 + 2 + 12 + 4;
    }
    std::exit(failures);
}

// The tests above pass tables of their own and leave instance() alone, so they do not load the
// shared table before the child starts.
TEST(ArchiveTableDeathTest, TwoThreadsMeetingTheTableFirstShareOneLoad) {
    EXPECT_EXIT(shareOneTableBetweenThreads(), ::testing::ExitedWithCode(0), "");
}

} // namespace
