#pragma once
// What the file in- and out-streams share: the handle, the position and the size, with the
// seek and close they have in common, and the stream operations that are nothing more.
#include "platform/sys/File.h"

#include <boost/noncopyable.hpp>

#include <cstdint>

namespace vx::detail {

class FileStreamState : boost::noncopyable {
public:
    ~FileStreamState() { close(); }

    // Takes over an open handle at position 0 and size 0; the state must be closed.
    void attach(platform::FileHandle handle);
    // The size an opened file has.
    void setSize(std::uint32_t size) { size_ = size; }
    platform::FileHandle handle() const { return handle_; }

    bool isOpen() const { return handle_ != platform::noFile; }
    std::uint32_t tell() const { return position_; }
    std::uint32_t size() const { return size_; }

    // Refuses a position beyond the size; a failing system seek is reported.
    bool seekAbsolute(std::uint32_t position);
    // Moves on by bytes transferred; a writer that passes the end makes the file longer.
    void advance(std::uint32_t bytes);
    // Handle, position and size go back to nothing; a second close does nothing.
    void close();

private:
    platform::FileHandle handle_ = platform::noFile;
    std::uint32_t position_ = 0;
    std::uint32_t size_ = 0;
};

// The stream operations of a file stream over Stream (InStream or OutStream).
template <class Stream>
class FileStream : public Stream {
public:
    std::uint32_t tell() const override { return state_.tell(); }
    bool seekAbsolute(std::uint32_t position) override { return state_.seekAbsolute(position); }
    void close() override { state_.close(); }
    std::uint32_t size() const override { return state_.size(); }
    bool isOpen() const override { return state_.isOpen(); }

protected:
    FileStreamState state_;
};

} // namespace vx::detail
