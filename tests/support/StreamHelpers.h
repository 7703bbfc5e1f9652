#pragma once
// Small conversions that stream and archive tests share.
#include "engine/core/InStream.h"
#include "engine/core/WString.h"

#include <string>
#include <string_view>

namespace vx::test {

std::u16string wide(const WString& text);
WString toWString(std::u16string_view text);
// Up to count bytes read from the stream, as text.
std::string readText(InStream& stream, std::uint32_t count);

} // namespace vx::test
