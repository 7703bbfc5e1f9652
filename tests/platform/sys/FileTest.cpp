/*
 * Exercises the file calls on real files and pipes: path conversion, a write and read round trip,
 * truncation, error reporting, short reads and large sizes. Handles are plain values that each
 * test closes itself. Reads and writes report their byte count through the last argument, and
 * reaching the end is a success with a smaller count. Failures return false, noFile or an empty
 * optional and leave the reason in errno, where lastErrorText finds it.
 */
#include "platform/sys/File.h"

#include "platform/sys/SystemError.h"
#include "platform/sys/Utf.h"
#include "tests/support/StreamHelpers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::FileHandle;
using namespace vx::test;

// Cuts the buffer to the bytes that arrived, so a read at the end gives an empty string. A failed
// read is reported by the EXPECT but still returns.
std::string readAll(FileHandle file, std::uint32_t count) {
    std::string out(count, '\0');
    std::uint32_t done = 0;
    EXPECT_TRUE(platform::readFile(file, out.data(), count, done));
    out.resize(done);
    return out;
}

class FileTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST(NativePath, TurnsBackslashesIntoSlashesAndEncodesUtf8) {
    EXPECT_EQ(platform::nativePath(u"save\\save1.dat"), "save/save1.dat");
    EXPECT_EQ(platform::nativePath(u"データ/a\\b"), "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/a/b");
}

TEST_F(FileTest, WritesAndReadsBackWithSizeAndSeek) {
    const std::u16string path = wide(dir.file(u"a.bin"));
    FileHandle out = platform::openFileForWriting(path);
    ASSERT_NE(out, platform::noFile);
    std::uint32_t written = 0;
    EXPECT_TRUE(platform::writeFile(out, "0123456789", 10, written));
    EXPECT_EQ(written, 10u);
    EXPECT_TRUE(platform::closeFile(out));

    FileHandle in = platform::openFileForReading(path);
    ASSERT_NE(in, platform::noFile);
    EXPECT_EQ(platform::fileSize(in), 10u);
    EXPECT_TRUE(platform::seekFile(in, 7));
    EXPECT_EQ(readAll(in, 100), "789"); // short at the end
    EXPECT_EQ(readAll(in, 100), "");
    EXPECT_TRUE(platform::closeFile(in));
}

TEST_F(FileTest, WriteOpenTruncatesAnExistingFile) {
    const std::u16string path = wide(dir.writeFile(u"old.bin", bytesOf("long old contents")));
    // Opening alone must empty the file, as nothing is written before the close.
    EXPECT_TRUE(platform::closeFile(platform::openFileForWriting(path)));
    EXPECT_EQ(std::filesystem::file_size(platform::toUtf8(path)), 0u);
}

TEST_F(FileTest, BackslashPathsAndJapaneseNamesReachTheRightFile) {
    std::filesystem::create_directory(dir.path() + "/save");
    const std::u16string path = platform::toUtf16(dir.path()) + u"\\save\\セーブ1.dat";
    FileHandle out = platform::openFileForWriting(path);
    ASSERT_NE(out, platform::noFile);
    EXPECT_TRUE(platform::closeFile(out));
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, \x96
    // would swallow the 1 of the file name.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/save/\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96"
                                                     "1.dat"));
}

TEST_F(FileTest, FailuresLeaveErrnoForTheSystemText) {
    struct Case {
        const char* what;
        std::function<bool()> call;
        int error;
    };
    const std::u16string missing = wide(dir.file(u"missing.bin"));
    const std::u16string directory = platform::toUtf16(dir.path());
    const std::u16string noFolder = wide(dir.file(u"no/such/file.bin"));
    const std::u16string pipe = wide(dir.file(u"pipe.bin"));
    ASSERT_EQ(::mkfifo(platform::toUtf8(pipe).c_str(), 0600), 0);
    char buffer[4];
    std::uint32_t done = 0;
    // Each call returns true on success, so every row must give false and its own error.
    const Case cases[] = {
        {"missing file", [&] { return platform::openFileForReading(missing) != platform::noFile; }, ENOENT},
        {"directory", [&] { return platform::openFileForReading(directory) != platform::noFile; }, EISDIR},
        // Opening a pipe without a writer would wait forever.
        {"pipe", [&] { return platform::openFileForReading(pipe) != platform::noFile; }, EINVAL},
        {"write into a missing folder",
         [&] { return platform::openFileForWriting(noFolder) != platform::noFile; }, ENOENT},
        {"read closed", [&] { return platform::readFile(platform::noFile, buffer, 4, done); }, EBADF},
        {"write closed", [&] { return platform::writeFile(platform::noFile, "abcd", 4, done); }, EBADF},
        {"seek closed", [&] { return platform::seekFile(platform::noFile, 0); }, EBADF},
        {"size closed", [&] { return platform::fileSize(platform::noFile).has_value(); }, EBADF},
        {"close closed", [&] { return platform::closeFile(platform::noFile); }, EBADF},
    };
    for (const Case& c : cases) {
        // Cleared so that an error left by the previous row can't pass for this one's.
        errno = 0;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(errno, c.error) << c.what;
        EXPECT_EQ(platform::lastErrorText(), platform::errorText(c.error)) << c.what;
    }
}

TEST_F(FileTest, ReadCollectsShortReadsUntilTheCountOrTheEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "abc", 3), 3);
    std::string got;
    // The reader wants 8 bytes while 3 are waiting. The write end is still open, so it must keep
    // reading until the other 5 arrive, whichever thread runs first.
    std::thread reader([&] { got = readAll(ends[0], 8); });
    ASSERT_EQ(write(ends[1], "defgh", 5), 5);
    reader.join();
    EXPECT_EQ(got, "abcdefgh");

    ASSERT_EQ(write(ends[1], "xy", 2), 2);
    // Must come before the read: with the write end open, asking for 8 bytes when only 2 are there
    // would wait forever.
    close(ends[1]);
    EXPECT_EQ(readAll(ends[0], 8), "xy"); // the end cuts it short, without a failure
    close(ends[0]);
}

TEST_F(FileTest, SizeReportsMoreThanFourGigabytes) {
    const std::u16string path = wide(dir.writeFile(u"big.bin", {}));
    // Cut to 32 bits this size would read as 1, so a narrowed result can't pass.
    const std::uint64_t big = (std::uint64_t{1} << 32) + 1;
    std::error_code error;
    std::filesystem::resize_file(platform::toUtf8(path), big, error);
    if (error) {
        GTEST_SKIP() << "no sparse files here: " << error.message();
    }
    FileHandle in = platform::openFileForReading(path);
    ASSERT_NE(in, platform::noFile);
    EXPECT_EQ(platform::fileSize(in), big);
    EXPECT_TRUE(platform::closeFile(in));
}

} // namespace
