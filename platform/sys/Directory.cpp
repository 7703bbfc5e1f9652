/*
 * Wraps stat and mkdir for UTF-16 paths; stat follows symbolic links, so a link to a directory
 * counts as one.
 */
#include "platform/sys/Directory.h"

#include "platform/sys/File.h"

#include <sys/stat.h>

namespace platform {

bool isDirectory(std::u16string_view path) {
    struct stat info {};
    return stat(nativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool createDirectory(std::u16string_view path) {
    return mkdir(nativePath(path).c_str(), 0755) == 0;
}

} // namespace platform
