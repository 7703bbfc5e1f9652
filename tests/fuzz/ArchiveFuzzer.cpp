// The archive table loader over any file, then every entry read back through archive streams.
#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/Guarded.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

using vx::fuzz::check;

// Enough entries to reach every path; opening each costs a file handle.
constexpr std::size_t entriesRead = 32;

// Reads the entry in pieces of varying size and compares it with the bytes at its offset.
void readBack(vx::ArcInStream& stream, std::span<const std::uint8_t> file, vx::ArchiveLocation entry) {
    check(stream.size() == entry.size && stream.tell() == 0, "a fresh stream is at 0 of its entry");
    std::uint8_t buffer[97];
    std::uint32_t at = 0;
    for (std::uint32_t piece = 1;; piece = piece % (sizeof buffer - 7) + 7) {
        const std::uint32_t done = stream.read(buffer, piece);
        check(done <= piece && at + done <= entry.size, "reads stay inside the entry");
        check(std::memcmp(buffer, file.data() + entry.offset + at, done) == 0,
              "reads give the entry's bytes");
        at += done;
        if (done == 0) {
            break;
        }
    }
    check(at == entry.size, "the whole entry is read");
    check(!stream.seekAbsolute(entry.size + 1) && stream.tell() == entry.size,
          "seeks past the end are refused");
    if (entry.size >= 3 && stream.seek(-3, 2)) {
        check(stream.read(buffer, 5) == 3, "a read near the end is cut at the end");
    }
}

void load(const vx::WString& path, std::span<const std::uint8_t> file) {
    const vx::ArchiveTable table(path);
    const auto& entries = table.entries();
    check(entries.size() == table.count(), "the table holds count entries");
    const std::size_t limit = std::min(entries.size(), entriesRead);
    for (std::size_t i = 0; i < limit; ++i) {
        const vx::ArchiveEntry& entry = entries[i];
        check(entry.offset <= file.size() && entry.size <= file.size() - entry.offset,
              "entries lie inside the file");
        // The first match of a name is the one read, which need not be this entry.
        const vx::WString name = u"data/" + entry.name;
        vx::ArcInStream stream(table, name);
        readBack(stream, file, table.find(name));
    }
    vx::fuzz::guarded([&] { table.find(u"\uFFFF no such entry"); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vx::test::TempDir dir;
    const std::span<const std::uint8_t> file(data, size);
    const vx::WString path = dir.writeFile(u"data.dat", vx::test::Bytes(file.begin(), file.end()));
    vx::fuzz::guarded([&] { load(path, file); });
    return 0;
}
