#include "platform/sys/FileReplacement.h"

#include "platform/sys/File.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file they name, even one that does not exist yet.
std::string followLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
            return path;
        }
        std::string link(buffer, static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : directoryOf(path) + "/" + link;
    }
    return path;
}

// Makes a rename durable; a failure leaves the new file in place, so it is not reported.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The old file under the backup name: a second name for it when the file system allows, so the
// target never goes missing; moved there otherwise.
bool keepBackup(const std::string& target, const std::string& backup) {
    if (::access(target.c_str(), F_OK) != 0) {
        return true;
    }
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    return ::link(target.c_str(), backup.c_str()) == 0 || ::rename(target.c_str(), backup.c_str()) == 0;
}

} // namespace

FileReplacement::FileReplacement(std::u16string_view target) : target_(followLinks(nativePath(target))) {
    std::string name = target_ + ".XXXXXX";
    file_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (file_ < 0) {
        error_ = errno;
        return;
    }
    temporary_ = std::move(name);
    struct stat old {};
    ::fchmod(file_, ::stat(target_.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644);
}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::write(const void* bytes, std::uint32_t count) {
    if (!isOpen()) {
        return false;
    }
    std::uint32_t done = 0;
    if (!writeFile(file_, bytes, count, done) || done != count) {
        if (errno == 0) {
            errno = ENOSPC;
        }
        return fail();
    }
    return true;
}

bool FileReplacement::commit(std::u16string_view backup) {
    if (!isOpen()) {
        return false;
    }
    if (::fsync(file_) != 0) {
        return fail();
    }
    const int file = file_;
    file_ = -1;
    if (::close(file) != 0) {
        return fail();
    }
    if (!backup.empty() && !keepBackup(target_, nativePath(backup))) {
        return fail();
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return fail();
    }
    temporary_.clear();
    syncDirectory(directoryOf(target_));
    return true;
}

bool FileReplacement::fail() {
    if (error_ == 0) {
        error_ = errno;
    }
    discard();
    return false;
}

void FileReplacement::discard() {
    if (file_ >= 0) {
        ::close(file_);
        file_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace platform
