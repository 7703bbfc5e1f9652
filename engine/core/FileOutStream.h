#pragma once
// Output stream that creates (or empties) a file. Its size is the highest position written so far.
#include "engine/core/FileStreamState.h"
#include "engine/core/OutStream.h"
#include "engine/core/WString.h"

namespace vx {

class FileOutStream : public detail::FileStream<OutStream> {
public:
    // A file that cannot be created leaves the stream closed without a report; each write then
    // fails and reports.
    explicit FileOutStream(const WString& name);

    void write(const void* buffer, std::uint32_t count) override;
};

} // namespace vx
