#pragma once
// Placeholder until the TLSF facade exists: standard containers over the framework allocator.
#include <memory>

namespace vx {

template <class T>
using AllocatorForSTL = std::allocator<T>;

} // namespace vx
