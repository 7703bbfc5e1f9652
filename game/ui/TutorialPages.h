#pragma once
// The twelve fixed pages of the in-stage tutorial box, by page id.
#include <cstdint>
#include <span>

namespace tesk {

// The page's lines; none for an id outside 0..11.
std::span<const char16_t* const> tutorialPage(std::int32_t id);

} // namespace tesk
