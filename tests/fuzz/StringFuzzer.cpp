// InStream::readString over any bytes, string after string, as the archive table reads its names.
#include "engine/core/InStream.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/Guarded.h"
#include "tests/fuzz/support/MemoryInStream.h"

#include <cstddef>
#include <cstdint>

namespace {

using vx::fuzz::check;

// Reads until the first refusal, which is the only way out of the loop. The same text object
// serves every round, so the check after a refusal also shows that the previous string was
// cleared.
void readAll(vx::InStream& stream) {
    vx::WString text;
    for (;;) {
        const std::uint32_t before = stream.tell();
        const bool read = stream.readString(text);
        // The 2 is the length field in bytes.
        check(stream.tell() >= before && stream.tell() - before <= 2 + vx::InStream::maxStringBytes,
              "a string reads its length field and at most the longest text");
        if (!read) {
            check(text.empty(), "a refused string leaves the target empty");
            return;
        }
        // The limit counts bytes and a unit takes two, so half of it is the room in units; the
        // comparison is strict because the NUL needs one of them.
        check(text.size() < vx::InStream::maxStringBytes / 2, "the text and its NUL fit the longest text");
        check(text.find(u'\0') == vx::WString::npos, "the text ends before its NUL");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vx::fuzz::MemoryInStream stream({data, size});
    vx::fuzz::guarded([&] { readAll(stream); });
    return 0;
}
