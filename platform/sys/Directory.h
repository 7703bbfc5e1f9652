#pragma once
// Directory checks and creation (GetFileAttributesW + FILE_ATTRIBUTE_DIRECTORY, CreateDirectoryW).
#include <string_view>

namespace platform {

// True when path names an existing directory.
bool isDirectory(std::u16string_view path);

// Creates one directory with mode 0755; false (errno set) on failure, also when path exists.
bool createDirectory(std::u16string_view path);

} // namespace platform
