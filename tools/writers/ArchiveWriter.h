#pragma once
// Builds an asset archive ("data.dat") from named entries, in the order they are added.
#include "engine/core/WString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace writers {

class ArchiveWriter {
public:
    // name: UTF-16 without NUL, at most 1023 code units.
    void add(std::u16string_view name, std::vector<std::uint8_t> contents);

    // The whole archive: count, table, then the contents in table order.
    std::vector<std::uint8_t> image() const;
    // Writes image() to a file; failures go to the fatal-error hook.
    void save(const vx::WString& path) const;

private:
    struct Entry {
        std::u16string name;
        std::vector<std::uint8_t> contents;
    };

    std::vector<Entry> entries_;
};

} // namespace writers
