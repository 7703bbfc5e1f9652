/*
 * Reads a file through the shared stream state: open fills in the handle, then the size, and read
 * relies on both.
 */
#include "engine/core/FileInStream.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/ReportLastError.h"

#include <algorithm>
#include <limits>

namespace vx {

void FileInStream_::open(const WString& name) {
    state_.close();
    const platform::FileHandle handle = platform::openFileForReading(name);
    if (handle == platform::noFile) {
        fatalError((name + u" が開けません").c_str());
    }
    state_.attach(handle);
    const std::optional<std::uint64_t> size = platform::fileSize(handle);
    if (!size) {
        reportLastError();
    }
    if (*size > std::numeric_limits<std::uint32_t>::max()) {
        fatalError(u"4GBを超えるサイズのファイルは扱えません");
    }
    state_.setSize(static_cast<std::uint32_t>(*size));
}

std::uint32_t FileInStream_::read(void* buffer, std::uint32_t count) {
    // Cuts the request at the end of the file: at position 90 of 100, a count of 64 becomes 10.
    // The subtraction cannot wrap because the position never exceeds the size.
    count = std::min(count, state_.size() - state_.tell());
    std::uint32_t done = 0;
    const bool ok = platform::readFile(state_.handle(), buffer, count, done);
    state_.advance(done);
    if (!ok) {
        reportLastError();
    }
    return done;
}

} // namespace vx
