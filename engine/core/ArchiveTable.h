#pragma once
// The entry table of the read-only asset archive: a u32 count, then per entry a name (as
// InStream::readString reads it) and a u32 size, then the contents of all entries in table order.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/ArchiveEntry.h"

#include <boost/noncopyable.hpp>

#include <vector>

namespace vx {

class ArchiveTable : boost::noncopyable {
public:
    using Entries = std::vector<ArchiveEntry, AllocatorForSTL<ArchiveEntry>>;

    // The table of "data.dat" in the working directory, loaded on first use.
    static ArchiveTable& instance();

    // Loads the table of the archive at path. A file that cannot be opened is reported as a file
    // stream reports it; a table that does not fit the file is reported as path + " が壊れています".
    explicit ArchiveTable(const WString& path);

    // The first entry named name, or name without a leading "data/". No match is reported as
    // name + " が見つかりません".
    ArchiveLocation find(const WString& name) const;

    // The archive file the table was read from.
    const WString& path() const { return path_; }
    std::uint32_t count() const { return count_; }
    const Entries& entries() const { return entries_; }

private:
    WString path_;
    std::uint32_t count_ = 0;
    Entries entries_;
};

} // namespace vx
