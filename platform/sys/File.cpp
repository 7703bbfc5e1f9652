/*
 * Wraps POSIX descriptor calls, with UTF-16 paths passing through nativePath first. Reads and
 * writes share transferAll, which hides interrupted and partial transfers. For a durable
 * replacement the order is write, flushFile, rename, then flushFolderOf; both flushes do nothing
 * while syncWrites is off.
 */
#include "platform/sys/File.h"

#include "platform/sys/Options.h"
#include "platform/sys/Utf.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Runs one transfer call until it has moved count bytes, hits the end (0) or fails.
template <class Transfer>
bool transferAll(std::uint32_t count, std::uint32_t& done, Transfer transfer) {
    done = 0;
    while (done < count) {
        // One call may move less than asked, so the next goes on at done with what is left.
        ssize_t moved = transfer(done, count - done);
        if (moved < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // The end is no failure: asking for 10 bytes of a 6-byte file returns true with done at 6,
        // so callers that need all bytes must compare done with count.
        if (moved == 0) {
            break;
        }
        done += static_cast<std::uint32_t>(moved);
    }
    return true;
}

// 0 for a regular file, else why it is not read.
int notRegularReason(int fd) {
    // Checks the open descriptor rather than the path, so the answer holds for the very file that
    // will be read.
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    return S_ISREG(info.st_mode) ? 0 : EINVAL;
}

bool clearNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

std::string nativePath(std::u16string_view path) {
    std::string native = toUtf8(path);
    // Works bytewise on UTF-8, because the bytes of a multi-byte character are all 0x80 or above
    // and never equal a backslash.
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

FileHandle openFileForReading(std::u16string_view path) {
    return openNativeFileForReading(nativePath(path));
}

FileHandle openNativeFileForReading(const std::string& path) {
    // Non-blocking, so that opening a pipe cannot wait for a writer; reads block again afterwards.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return noFile;
    }
    int error = notRegularReason(fd);
    if (error == 0 && !clearNonBlocking(fd)) {
        error = errno;
    }
    if (error != 0) {
        ::close(fd);
        // Restored after the close, which may change errno itself.
        errno = error;
        return noFile;
    }
    return fd;
}

FileHandle openFileForWriting(std::u16string_view path) {
    // A failed open gives -1, which is noFile.
    return ::open(nativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

bool readFile(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t& done) {
    auto* bytes = static_cast<char*>(buffer);
    return transferAll(count, done,
                       [&](std::uint32_t at, std::uint32_t left) { return ::read(file, bytes + at, left); });
}

bool writeFile(FileHandle file, const void* buffer, std::uint32_t count, std::uint32_t& done) {
    const auto* bytes = static_cast<const char*>(buffer);
    return transferAll(count, done,
                       [&](std::uint32_t at, std::uint32_t left) { return ::write(file, bytes + at, left); });
}

bool seekFile(FileHandle file, std::uint32_t position) {
    // The position is unsigned 32-bit, so offsets up to 4294967295 can be reached.
    return ::lseek(file, static_cast<off_t>(position), SEEK_SET) >= 0;
}

std::optional<std::uint64_t> fileSize(FileHandle file) {
    struct stat info {};
    if (fstat(file, &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool closeFile(FileHandle file) {
    return ::close(file) == 0;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a/b" gives "a", "/b" gives "/" and "b" gives "."; the root case is separate because cutting
    // at index 0 would leave an empty path.
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool flushFile(FileHandle file) {
    return !options().syncWrites || ::fsync(file) == 0;
}

void flushFolderOf(const std::string& path) {
    if (!options().syncWrites) {
        return;
    }
    // A rename changes the folder's entries, so the folder itself is opened and synced; read
    // access is enough for that.
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace platform
