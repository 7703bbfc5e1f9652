#pragma once
// A fresh directory of its own for one test, removed with everything in it at the end.
#include "engine/core/WString.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::test {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a text, for contents written in tests.
Bytes bytesOf(std::string_view text);

class TempDir : boost::noncopyable {
public:
    TempDir();
    ~TempDir();

    // UTF-8 path of the directory.
    const std::string& path() const { return path_; }
    // Path of a file in the directory, as the engine takes it.
    WString file(std::u16string_view name) const;

    WString writeFile(std::u16string_view name, const Bytes& contents) const;
    // An archive of (name, contents) pairs in table order.
    WString writeArchive(const std::vector<std::pair<std::u16string, Bytes>>& entries,
                         std::u16string_view name = u"data.dat") const;

private:
    std::string path_;
};

} // namespace vx::test
