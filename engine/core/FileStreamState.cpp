/*
 * Keeps handle, position and size in step for file streams, with the position never beyond the
 * size.
 */
#include "engine/core/FileStreamState.h"

#include "engine/core/ReportLastError.h"

#include <algorithm>
#include <cassert>

namespace vx::detail {

void FileStreamState::attach(platform::FileHandle handle) {
    assert(!isOpen());
    handle_ = handle;
}

bool FileStreamState::seekAbsolute(std::uint32_t position) {
    if (position > size_) {
        return false;
    }
    position_ = position;
    if (!platform::seekFile(handle_, position)) {
        reportLastError();
    }
    return true;
}

void FileStreamState::advance(std::uint32_t bytes) {
    position_ += bytes;
    // Ten bytes at position 95 of a 100-byte file make the size 105; at position 20 it stays 100.
    size_ = std::max(size_, position_);
}

void FileStreamState::close() {
    // The destructor also calls close, so an earlier explicit close must be harmless.
    if (!isOpen()) {
        return;
    }
    // The descriptor is gone even when close fails, so forget it before reporting.
    const platform::FileHandle handle = handle_;
    handle_ = platform::noFile;
    position_ = 0;
    size_ = 0;
    if (!platform::closeFile(handle)) {
        reportLastError();
    }
}

} // namespace vx::detail
