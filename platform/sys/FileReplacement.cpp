#include "platform/sys/FileReplacement.h"

#include "platform/sys/File.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Follows symbolic links to the file they name, even one that does not exist yet.
std::string followLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
            return path;
        }
        std::string link(buffer, static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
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

// The temporaries are the target's name, a dot and the six letters or digits mkostemp puts there.
constexpr std::string_view temporarySuffix = ".XXXXXX";

bool isTemporaryOf(std::string_view name, std::string_view targetName) {
    if (name.size() != targetName.size() + temporarySuffix.size() || !name.starts_with(targetName) ||
        name[targetName.size()] != '.') {
        return false;
    }
    const std::string_view letters = name.substr(targetName.size() + 1);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A writer holds its temporary locked from its creation until its close; the age covers the moments
// before the lock and between the close and the rename.
constexpr std::time_t staleSeconds = 60;

// Left by a writer that is gone: a regular file that no one holds locked, unchanged for a while.
bool isStale(const std::string& path, std::time_t now) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       now - info.st_mtime >= staleSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return stale;
}

// Removes what writers of the same target that died mid-write left beside it.
void removeStaleTemporaries(const std::string& target) {
    const std::string directory = folderOf(target);
    const std::string_view targetName = std::string_view(target).substr(target.rfind('/') + 1);
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string path = directory + "/" + entry->d_name;
        if (isTemporaryOf(entry->d_name, targetName) && isStale(path, now)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(listing);
}

} // namespace

FileReplacement::FileReplacement(std::u16string_view target) : target_(followLinks(nativePath(target))) {
    removeStaleTemporaries(target_);
    std::string name = target_ + std::string(temporarySuffix);
    file_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (file_ < 0) {
        error_ = errno;
        return;
    }
    ::flock(file_, LOCK_EX | LOCK_NB);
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
    if (!flushFile(file_)) {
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
    flushFolderOf(target_);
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
