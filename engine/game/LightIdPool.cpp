/*
 * Hands out and takes back indices through a two-level bitmap, so the lowest free one is found
 * with two bit scans. A summary bit is set exactly while its word is non-zero.
 */
#include "engine/game/LightIdPool.h"

#include "engine/core/ErrorHandler.h"

#include <bit>
#include <cassert>

namespace vx::game {

static_assert(LightIdPool::capacity == 32 * 32, "one summary bit per word");

LightIdPool::LightIdPool() : summary_(~std::uint32_t{0}) {
    words_.fill(~std::uint32_t{0});
}

std::uint32_t LightIdPool::take() {
    if (summary_ == 0) {
        fatalError(u"ライトの数が最大数を超えています。");
    }
    // With ids 0 to 32 taken, word 0 is zero, so word is 1, bit is 1 and the result is 33.
    const auto word = static_cast<std::uint32_t>(std::countr_zero(summary_));
    const auto bit = static_cast<std::uint32_t>(std::countr_zero(words_[word]));
    words_[word] &= ~(std::uint32_t{1} << bit);
    if (words_[word] == 0) {
        summary_ &= ~(std::uint32_t{1} << word);
    }
    return word * wordBits + bit;
}

void LightIdPool::giveBack(std::uint32_t id) {
    assert(id < capacity);
    const std::uint32_t word = id / wordBits;
    const std::uint32_t bit = std::uint32_t{1} << (id % wordBits);
    assert((words_[word] & bit) == 0 && "the id was not taken");
    words_[word] |= bit;
    summary_ |= std::uint32_t{1} << word;
}

} // namespace vx::game
