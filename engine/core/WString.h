#pragma once
// The framework's wide string: UTF-16 code units on the framework allocator.
#include "engine/core/AllocatorForSTL.h"

#include <string>

namespace vx {

using WString = std::basic_string<char16_t, std::char_traits<char16_t>, AllocatorForSTL<char16_t>>;

} // namespace vx
