#pragma once
// Input stream over one entry of the asset archive. Each stream opens the archive file on its own
// handle, so several entries can be read at once, also on other threads.
#include "engine/core/ArchiveTable.h"
#include "engine/core/FileInStream.h"

namespace vx {

class ArcInStream : public InStream {
public:
    // An entry of "data.dat" (ArchiveTable::instance).
    explicit ArcInStream(const WString& name);
    // An entry of the archive a given table was loaded from.
    ArcInStream(const ArchiveTable& table, const WString& name);

    void open(const WString& name);
    void open(const ArchiveTable& table, const WString& name);

    // Reads are cut at the end of the entry.
    std::uint32_t read(void* buffer, std::uint32_t count) override;
    std::uint32_t tell() const override { return position_; }
    // Positions beyond the end of the entry are refused.
    bool seekAbsolute(std::uint32_t position) override;
    void close() override;
    std::uint32_t size() const override { return size_; }
    bool isOpen() const override { return file_.isOpen(); }

private:
    FileInStream_ file_;
    std::uint32_t position_ = 0;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

} // namespace vx
