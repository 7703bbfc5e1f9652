#pragma once
// Files as the engine's streams use them: whole-file handles over POSIX descriptors.
// Every failing call leaves errno set, so lastErrorText() gives the system's text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A descriptor; noFile while closed.
using FileHandle = int;
inline constexpr FileHandle noFile = -1;

// UTF-16 path with '\' separators turned into '/', as UTF-8.
std::string nativePath(std::u16string_view path);

// An existing regular file, read-only. noFile on failure: a directory fails with EISDIR, anything
// else that is no regular file (a pipe, a device) with EINVAL, without waiting for a writer.
FileHandle openFileForReading(std::u16string_view path);
// The same for a path already in the system's form (UTF-8, '/' separators).
FileHandle openNativeFileForReading(const std::string& path);
// Created or truncated, write-only, mode 0644. noFile on failure.
FileHandle openFileForWriting(std::u16string_view path);

// Reads until count bytes or the end of the file; done holds the bytes read, also on failure.
bool readFile(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t& done);
// Writes all count bytes unless the system fails; done holds the bytes written, also on failure.
bool writeFile(FileHandle file, const void* buffer, std::uint32_t count, std::uint32_t& done);
// Moves to an absolute position from the start.
bool seekFile(FileHandle file, std::uint32_t position);
// The full 64-bit size; the caller decides what it can handle.
std::optional<std::uint64_t> fileSize(FileHandle file);
bool closeFile(FileHandle file);

// The folder part of a path in the system's form; "." for a bare name.
std::string folderOf(const std::string& path);

// Puts what was written on the disk (fsync), before a rename makes it the file; true at once while
// options().syncWrites is off.
bool flushFile(FileHandle file);
// Makes a rename of the file at path durable by flushing its folder; a failure leaves the new file in
// place, so it is not reported.
void flushFolderOf(const std::string& path);

} // namespace platform
