#pragma once
// Input stream over a whole file.
#include "engine/core/FileStreamState.h"
#include "engine/core/InStream.h"

namespace vx {

class FileInStream_ : public detail::FileStream<InStream> {
public:
    // Closed until open.
    FileInStream_() = default;

    // Reports name + " が開けません" when the file cannot be opened (the stream stays closed), and
    // refuses files of 4 GB or more.
    void open(const WString& name);

    std::uint32_t read(void* buffer, std::uint32_t count) override;
};

} // namespace vx
