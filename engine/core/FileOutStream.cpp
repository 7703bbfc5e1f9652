/*
 * Creates the file and writes to it, leaving position and size to the shared state.
 */
#include "engine/core/FileOutStream.h"

#include "engine/core/ReportLastError.h"

namespace vx {

FileOutStream::FileOutStream(const WString& name) {
    const platform::FileHandle handle = platform::openFileForWriting(name);
    if (handle != platform::noFile) {
        state_.attach(handle);
    }
}

void FileOutStream::write(const void* buffer, std::uint32_t count) {
    std::uint32_t done = 0;
    const bool ok = platform::writeFile(state_.handle(), buffer, count, done);
    // Comes before the error report, so bytes written by a partly failed call still count.
    state_.advance(done);
    if (!ok) {
        reportLastError();
    }
}

} // namespace vx
