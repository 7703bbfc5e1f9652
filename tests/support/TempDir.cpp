/*
 * Gives a test a directory of its own and fills it with plain files or archives. The directory is
 * held as a UTF-8 path, names arrive as UTF-16, and file joins the two for both writers.
 */
#include "tests/support/TempDir.h"

#include "platform/sys/Utf.h"
#include "tools/writers/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vx::test {

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so path_ is set from pattern only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed for " << pattern;
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

WString TempDir::file(std::u16string_view name) const {
    const std::u16string path = platform::toUtf16(path_) + u"/" + std::u16string(name);
    return WString(path.begin(), path.end());
}

WString TempDir::writeFile(std::u16string_view name, const Bytes& contents) const {
    const WString path = file(name);
    std::ofstream out(platform::toUtf8(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << platform::toUtf8(path);
    return path;
}

WString TempDir::writeArchive(const std::vector<std::pair<std::u16string, Bytes>>& entries,
                              std::u16string_view name) const {
    writers::ArchiveWriter writer;
    // Entries are added in the order given, which tests rely on for the table order.
    for (const auto& [entryName, contents] : entries) {
        writer.add(entryName, contents);
    }
    const WString path = file(name);
    writer.save(path);
    return path;
}

} // namespace vx::test
