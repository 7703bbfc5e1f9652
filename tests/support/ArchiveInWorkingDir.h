#pragma once
// An archive written as "data.dat" into a fresh directory that becomes the working directory, so
// that the engine's own archive (vx::ArchiveTable::instance) reads it. For fresh processes: the
// process loads that table once.
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

using ArchiveEntries = std::vector<std::pair<std::u16string, Bytes>>;

class ArchiveInWorkingDir : boost::noncopyable {
public:
    explicit ArchiveInWorkingDir(const ArchiveEntries& entries) : previous_(std::filesystem::current_path()) {
        dir_.writeArchive(entries);
        std::filesystem::current_path(dir_.path());
    }
    ~ArchiveInWorkingDir() { std::filesystem::current_path(previous_); }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

} // namespace vx::test
