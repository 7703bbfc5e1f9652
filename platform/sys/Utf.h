#pragma once
// UTF-16 <-> UTF-8 conversion at the platform boundary (file names, stderr, window title).
#include <string>
#include <string_view>

namespace platform {

// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Invalid sequences become U+FFFD.
std::u16string toUtf16(std::string_view text);

} // namespace platform
