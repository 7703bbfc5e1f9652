#pragma once
// A new content for a file, written beside it under a unique temporary name and renamed over it,
// so the old content stays whole until the new one is on the disk. A target that is a symbolic
// link is replaced where the link points, and the link stays.
#include <boost/noncopyable.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class FileReplacement : boost::noncopyable {
public:
    // Creates the temporary file exclusively and holds it locked while it is open; isOpen() is false
    // (error() tells why) when it cannot. First removes the temporaries of the same target that
    // writers killed mid-write left: those no one holds locked and unchanged for a minute.
    explicit FileReplacement(std::u16string_view target);
    // Removes the temporary file unless commit succeeded.
    ~FileReplacement();

    bool isOpen() const { return file_ >= 0; }
    // All count bytes, or false.
    bool write(const void* bytes, std::uint32_t count);
    // Flushes the new content, keeps the current file as backup when one is named (replacing an
    // older backup), renames the new content over the target and flushes the folder. False, with
    // the target as it was, on failure.
    bool commit(std::u16string_view backup = {});

    // errno of the first failure, 0 while there is none.
    int error() const { return error_; }
    // The file that is replaced, with symbolic links followed (UTF-8).
    const std::string& target() const { return target_; }

private:
    bool fail();
    void discard();

    std::string target_;
    std::string temporary_;
    int file_ = -1;
    int error_ = 0;
};

} // namespace platform
