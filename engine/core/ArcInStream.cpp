#include "engine/core/ArcInStream.h"

#include "engine/core/ErrorHandler.h"

#include <algorithm>

namespace vx {

ArcInStream::ArcInStream(const WString& name) {
    open(name);
}

ArcInStream::ArcInStream(const ArchiveTable& table, const WString& name) {
    open(table, name);
}

void ArcInStream::open(const WString& name) {
    open(ArchiveTable::instance(), name);
}

void ArcInStream::open(const ArchiveTable& table, const WString& name) {
    file_.open(table.path());
    const ArchiveLocation location = table.find(name);
    offset_ = location.offset;
    size_ = location.size;
    position_ = 0;
    // The table was checked against the file when it was loaded; a file that has shrunk since is
    // no longer the archive the table describes.
    if (!file_.seekAbsolute(offset_) || size_ > file_.size() - offset_) {
        fatalError((table.path() + u" が壊れています").c_str());
    }
}

std::uint32_t ArcInStream::read(void* buffer, std::uint32_t count) {
    count = std::min(count, size_ - position_);
    const std::uint32_t done = file_.read(buffer, count);
    position_ += done;
    return done;
}

bool ArcInStream::seekAbsolute(std::uint32_t position) {
    if (position > size_) {
        return false;
    }
    position_ = position;
    // Within the entry the answer is yes; the file's own seek reports a failure of the system.
    file_.seekAbsolute(offset_ + position);
    return true;
}

void ArcInStream::close() {
    file_.close();
    position_ = 0;
    size_ = 0;
}

} // namespace vx
