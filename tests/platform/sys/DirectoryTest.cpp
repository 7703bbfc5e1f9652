/*
 * Checks directory queries and creation against a real temporary folder. The platform calls get
 * UTF-16 paths from path(), while native() names the same entries for the standard library, so
 * results are confirmed independently. A name already taken, by a folder or a file, must make
 * creation fail and leave the entry as it was.
 */
#include "platform/sys/Directory.h"

#include "platform/sys/Utf.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

namespace {

class Directory : public testing::Test {
protected:
    std::u16string path(std::u16string_view name) const {
        return platform::toUtf16(dir_.path()) + u"/" + std::u16string(name);
    }
    std::string native(const std::string& name) const { return dir_.path() + "/" + name; }

    vx::test::TempDir dir_;
};

mode_t currentUmask() {
    // The mask can only be read by setting it, so it is put back at once.
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST_F(Directory, TellsDirectoriesFromFilesAndMissingPaths) {
    std::ofstream(native("file")) << "x";
    EXPECT_TRUE(platform::isDirectory(platform::toUtf16(dir_.path())));
    EXPECT_FALSE(platform::isDirectory(path(u"file")));
    EXPECT_FALSE(platform::isDirectory(path(u"missing")));
}

TEST_F(Directory, CreatesWithBackslashesAsSeparators) {
    std::u16string save = platform::toUtf16(dir_.path()) + u"\\save";
    ASSERT_TRUE(platform::createDirectory(save));
    struct stat info {};
    ASSERT_EQ(stat(native("save").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // A mask of 022 leaves 0755, one of 077 leaves 0700.
    EXPECT_EQ(info.st_mode & 0777, 0755 & ~currentUmask());
    EXPECT_TRUE(platform::isDirectory(save));
    EXPECT_FALSE(platform::createDirectory(save));
    EXPECT_EQ(errno, EEXIST);
}

TEST_F(Directory, LeavesAFileOfTheSameNameAlone) {
    std::ofstream(native("save")) << "keep";
    EXPECT_FALSE(platform::createDirectory(path(u"save")));
    EXPECT_FALSE(platform::isDirectory(path(u"save")));
    std::string contents;
    std::ifstream(native("save")) >> contents;
    EXPECT_EQ(contents, "keep");
}

} // namespace
