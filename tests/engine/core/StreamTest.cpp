/*
 * Runs the file and archive streams through the calls they share, then covers what is peculiar to
 * files on disk. TenByteStream builds one kind of stream per test parameter over the same ten
 * bytes, so a single expectation holds for every kind; TenByteInStream narrows that to the kinds
 * that can be read. FileStreamTest writes its own files into a temporary directory and covers
 * opening, 32-bit size limits, overwriting and length-prefixed strings. Errors that the engine
 * treats as fatal are caught through fatalErrorOf, which yields the message, or nullopt when there
 * was none.
 */
#include "engine/core/ArcInStream.h"
#include "engine/core/FileInStream.h"
#include "engine/core/FileOutStream.h"

#include "platform/sys/SystemError.h"
#include "platform/sys/Utf.h"
#include "tests/support/StreamHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThrowingErrorHandler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

namespace {

using namespace vx::test;

// The same ten bytes "0123456789" behind each kind of stream; the archive entry sits between two
// others, so its bounds are not the file's.
enum class Kind { FileIn, FileOut, Archive };

class TenByteStream : public ::testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<vx::StreamBase> make() {
        switch (GetParam()) {
        case Kind::FileIn: {
            auto stream = std::make_unique<vx::FileInStream_>();
            stream->open(dir.writeFile(u"ten.bin", bytesOf("0123456789")));
            return stream;
        }
        case Kind::FileOut: {
            // This kind gets its ten bytes by writing them, so the size it reports must come from
            // its own writes.
            auto stream = std::make_unique<vx::FileOutStream>(dir.file(u"out.bin"));
            stream->write("0123456789", 10);
            return stream;
        }
        case Kind::Archive:
            // The table is kept in the fixture because the stream is built on it: it has to live
            // on after make returns, until the test body has destroyed the stream.
            table = std::make_unique<vx::ArchiveTable>(dir.writeArchive(
                {{u"before", bytesOf("abc")}, {u"ten", bytesOf("0123456789")}, {u"after", bytesOf("xyz")}}));
            return std::make_unique<vx::ArcInStream>(*table, vx::WString(u"data/ten"));
        }
        // Reached only for a value outside the three enumerators.
        return nullptr;
    }

    TempDir dir;
    // Declared after dir, so it is destroyed before the directory that holds its archive.
    std::unique_ptr<vx::ArchiveTable> table;
};

// GoogleTest appends the result to the test's name, so it must be non-empty, unique and made of
// letters and digits.
std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
    case Kind::FileIn:
        return "FileIn";
    case Kind::FileOut:
        return "FileOut";
    case Kind::Archive:
        return "Archive";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Streams, TenByteStream,
                         ::testing::Values(Kind::FileIn, Kind::FileOut, Kind::Archive), kindName);

TEST_P(TenByteStream, SeekMovesWithinZeroToSizeAndRefusesTheRest) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t offset;
        int origin;
        bool moved;
        std::uint32_t position; // starting from 4
    };
    // Origin 0 counts from the start, 1 from the current position, 2 from the end: -3 from the end
    // gives 10 - 3 = 7, and 6 from position 4 gives 10, which is still allowed. The extreme
    // offsets would overflow a signed 32-bit sum, as 4 + 2147483647 does. An unknown origin is
    // refused even with offset 0.
    const Case cases[] = {
        {0, 2, true, 10},       {-3, 2, true, 7},      {-10, 2, true, 0},      {1, 2, false, 4},
        {-11, 2, false, 4},     {lowest, 2, false, 4}, {0, 0, true, 0},        {10, 0, true, 10},
        {-1, 0, false, 4},      {11, 0, false, 4},     {highest, 0, false, 4}, {-4, 1, true, 0},
        {6, 1, true, 10},       {-5, 1, false, 4},     {7, 1, false, 4},       {lowest, 1, false, 4},
        {highest, 1, false, 4}, {0, 3, false, 4},      {0, -1, false, 4},
    };
    std::unique_ptr<vx::StreamBase> stream = make();
    for (const Case& c : cases) {
        // Each case starts again from 4, so the cases do not depend on each other and a refused
        // seek has a known position to keep.
        ASSERT_TRUE(stream->seekAbsolute(4));
        EXPECT_EQ(stream->seek(c.offset, c.origin), c.moved) << c.offset << " from " << c.origin;
        EXPECT_EQ(stream->tell(), c.position) << c.offset << " from " << c.origin;
    }
    // The last case was refused, so the stream still stands at 4 and must stay there.
    EXPECT_FALSE(stream->seekAbsolute(11));
    EXPECT_EQ(stream->tell(), 4u);
}

TEST_P(TenByteStream, CloseForgetsEverythingAndASecondCloseDoesNothing) {
    std::unique_ptr<vx::StreamBase> stream = make();
    EXPECT_TRUE(stream->isOpen());
    EXPECT_EQ(stream->size(), 10u);
    stream->close();
    stream->close();
    EXPECT_FALSE(stream->isOpen());
    EXPECT_EQ(stream->size(), 0u);
    EXPECT_EQ(stream->tell(), 0u);
}

// Parameters are bound to a fixture class, so the reading tests need a class of their own to leave
// out the output stream.
class TenByteInStream : public TenByteStream {};

INSTANTIATE_TEST_SUITE_P(Streams, TenByteInStream, ::testing::Values(Kind::FileIn, Kind::Archive), kindName);

TEST_P(TenByteInStream, ReadsAreCutAtTheEnd) {
    std::unique_ptr<vx::StreamBase> base = make();
    // The downcast is valid only because this suite is never given Kind::FileOut.
    auto& stream = static_cast<vx::InStream&>(*base);
    EXPECT_EQ(readText(stream, 4), "0123");
    EXPECT_EQ(stream.tell(), 4u);
    // Six of the hundred bytes are left. In the archive another entry follows, so a read bounded
    // by the file instead of the entry would go on into it.
    EXPECT_EQ(readText(stream, 100), "456789");
    EXPECT_EQ(readText(stream, 100), "");
    EXPECT_EQ(stream.tell(), 10u);
    ASSERT_TRUE(stream.seek(-3, 2));
    EXPECT_EQ(readText(stream, 5), "789");
}

TEST_P(TenByteInStream, ReadWithTenLeftOfAHundredReturnsTenThenZero) {
    std::unique_ptr<vx::StreamBase> base = make();
    auto& stream = static_cast<vx::InStream&>(*base);
    std::uint8_t buffer[100];
    EXPECT_EQ(stream.read(buffer, 100), 10u);
    EXPECT_EQ(stream.read(buffer, 100), 0u);
    // Position 10 plus 4294967295 wraps to 9 in 32 bits, which is below the size; a limit check on
    // that sum would let the read through.
    EXPECT_EQ(stream.read(buffer, std::numeric_limits<std::uint32_t>::max()), 0u);
}

class FileStreamTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(FileStreamTest, OpeningWhatIsNoReadableFileReportsTheNameAndStaysClosed) {
    // On some platforms a directory can be opened for reading like a file, so it is tested apart
    // from the missing name.
    std::filesystem::create_directory(dir.path() + "/folder");
    for (const vx::WString& name : {dir.file(u"missing.dat"), dir.file(u"folder")}) {
        vx::FileInStream_ stream;
        EXPECT_EQ(fatalErrorOf([&] { stream.open(name); }), wide(name) + u" が開けません");
        EXPECT_FALSE(stream.isOpen());
        EXPECT_EQ(stream.size(), 0u);
    }
}

TEST_F(FileStreamTest, ReopeningStartsOverOnTheNewFile) {
    vx::FileInStream_ stream;
    stream.open(dir.writeFile(u"a.bin", bytesOf("first file")));
    EXPECT_EQ(readText(stream, 5), "first");
    // No close in between: the position 5 left from the first file must not carry over, or only
    // "d" would be read below.
    stream.open(dir.writeFile(u"b.bin", bytesOf("second")));
    EXPECT_EQ(stream.tell(), 0u);
    EXPECT_EQ(stream.size(), 6u);
    EXPECT_EQ(readText(stream, 100), "second");
}

TEST_F(FileStreamTest, FilesOfFourGigabytesOrMoreAreRefused) {
    const vx::WString path = dir.writeFile(u"big.bin", {});
    std::error_code error;
    // One byte more than 32 bits can hold, so a truncated size would be 0. Resizing writes no
    // data, which keeps the file sparse where the file system supports that.
    std::filesystem::resize_file(platform::toUtf8(path), std::uint64_t{1} << 32, error);
    if (error) {
        GTEST_SKIP() << "no sparse files here: " << error.message();
    }
    vx::FileInStream_ stream;
    EXPECT_EQ(fatalErrorOf([&] { stream.open(path); }), u"4GBを超えるサイズのファイルは扱えません");
}

TEST_F(FileStreamTest, SeekFromTheCurrentPositionDoesNotWrapAround) {
    const vx::WString path = dir.writeFile(u"large.bin", {});
    std::error_code error;
    std::filesystem::resize_file(platform::toUtf8(path), 0xF0000000u, error);
    if (error) {
        GTEST_SKIP() << "no sparse files here: " << error.message();
    }
    vx::FileInStream_ stream;
    stream.open(path);
    ASSERT_TRUE(stream.seekAbsolute(0xC0000000u));
    // 0xC0000000 + 0x7FFFFFFF is 0x13FFFFFFF; cut to 32 bits it would be 0x3FFFFFFF, a position
    // inside the file.
    EXPECT_FALSE(stream.seek(std::numeric_limits<std::int32_t>::max(), 1));
    EXPECT_EQ(stream.tell(), 0xC0000000u);
    // This sum, 0xEFFFFFFF, is the last byte of the file and too large for a signed 32-bit
    // position.
    EXPECT_TRUE(stream.seek(0x2FFFFFFF, 1));
    EXPECT_EQ(stream.tell(), 0xEFFFFFFFu);
}

TEST_F(FileStreamTest, OutStreamMovedBackOverwritesAndKeepsTheHighestSize) {
    const vx::WString path = dir.file(u"out.bin");
    {
        // The inner scope destroys the stream before the file is opened again for reading.
        vx::FileOutStream stream(path);
        ASSERT_TRUE(stream.isOpen());
        stream.write("abcdefgh", 8);
        EXPECT_EQ(stream.size(), 8u);
        ASSERT_TRUE(stream.seek(0, 0));
        stream.write("WXYZ", 4);
        EXPECT_EQ(stream.tell(), 4u);
        EXPECT_EQ(stream.size(), 8u);
    }
    vx::FileInStream_ in;
    in.open(path);
    EXPECT_EQ(readText(in, 100), "WXYZefgh");
}

TEST_F(FileStreamTest, OutStreamThatCouldNotBeCreatedReportsOnWrite) {
    // An optional lets the constructor run inside the lambda while the stream lives on for the
    // checks after it.
    std::optional<vx::FileOutStream> stream;
    EXPECT_EQ(fatalErrorOf([&] { stream.emplace(dir.file(u"no-folder/out.bin")); }), std::nullopt);
    EXPECT_FALSE(stream->isOpen());
    // The constructor stays silent about the failure; the first write reports it as a bad
    // descriptor and leaves the size at 0.
    EXPECT_EQ(fatalErrorOf([&] { stream->write("abcd", 4); }), platform::errorText(EBADF));
    EXPECT_EQ(stream->size(), 0u);
}

// A readString record: the length field, then the given bytes.
Bytes record(std::uint16_t length, const std::u16string& units, std::size_t padding = 0) {
    // Low byte first, so 2048 becomes 00 08. The length counts bytes, not characters, and is taken
    // as given, so that a record can contradict its contents.
    Bytes out{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    for (char16_t unit : units) {
        out.push_back(static_cast<std::uint8_t>(unit));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    out.insert(out.end(), padding, 0x41);
    return out;
}

TEST_F(FileStreamTest, ReadStringTakesTheTextBeforeTheFirstNul) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string text;
        std::uint32_t after; // position after the string
    };
    // With its NUL this makes 1024 units or 2048 bytes, the largest length accepted; the two bytes
    // of the length field bring the position to 2050.
    const std::u16string longest = std::u16string(1023, u'ア');
    // The unit counts are passed explicitly because a string built from a bare literal would end
    // at its first NUL. The position moves past the whole record even when the text ends early:
    // "a" is returned, yet all 2 + 10 bytes are consumed.
    const Case cases[] = {
        {"empty", record(0, u""), u"", 2},
        {"two characters", record(6, std::u16string(u"ab\0", 3)), u"ab", 8},
        {"NUL inside", record(10, std::u16string(u"a\0bc\0", 5)), u"a", 12},
        {"Japanese", record(8, std::u16string(u"データ\0", 4)), u"データ", 10},
        {"longest", record(2048, longest + u'\0'), longest, 2050},
    };
    for (const Case& c : cases) {
        vx::FileInStream_ stream;
        stream.open(dir.writeFile(u"string.bin", c.bytes));
        vx::WString text(u"old");
        EXPECT_TRUE(stream.readString(text)) << c.what;
        EXPECT_EQ(wide(text), c.text) << c.what;
        EXPECT_EQ(stream.tell(), c.after) << c.what;
    }
}

TEST_F(FileStreamTest, ReadStringRefusesCorruptRecords) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The 2050-byte record is complete and full of NULs, so only the limit can refuse it. The
    // largest length likewise has enough bytes behind it and does not fail for being cut short.
    const Case cases[] = {
        {"no length", {}},
        {"half a length", {0x06}},
        {"odd length", record(7, std::u16string(u"abc\0", 4))},
        {"above 2048", record(2050, std::u16string(1025, u'\0'))},
        {"largest length", record(0xFFFF, u"", 0x10000)},
        {"no NUL", record(6, u"abc")},
        {"cut short", record(6, u"a")},
    };
    for (const Case& c : cases) {
        vx::FileInStream_ stream;
        stream.open(dir.writeFile(u"string.bin", c.bytes));
        vx::WString text(u"old");
        EXPECT_FALSE(stream.readString(text)) << c.what;
        // A refused record empties the string; the caller does not keep "old".
        EXPECT_TRUE(text.empty()) << c.what;
    }
}

} // namespace
