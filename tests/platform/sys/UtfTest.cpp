/*
 * Checks the conversion between UTF-16 and UTF-8 in both directions, and that broken input yields
 * replacement characters instead of an error.
 */
#include "platform/sys/Utf.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
    std::u16string utf16;
    std::string utf8;
};

TEST(Utf, ConvertsBothWays) {
    const RoundTrip cases[] = {
        {u"", ""},
        {u"data.dat", "data.dat"},
        {u"が開けません", "\xE3\x81\x8C\xE9\x96\x8B\xE3\x81\x91\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\u00E9", "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::toUtf8(c.utf16), c.utf8);
        EXPECT_EQ(platform::toUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf, ReplacesBrokenInput) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(platform::toUtf8(std::u16string(1, char16_t(0xD800))), replacement);
    // Only the lone surrogate is replaced; its neighbours survive.
    EXPECT_EQ(platform::toUtf8(u"a" + std::u16string(1, char16_t(0xDC00)) + u"b"), "a" + replacement + "b");
    // Each bad byte gets its own replacement, so two bytes give two and three give three.
    // Replacing a broken sequence as a whole would give just one.
    EXPECT_EQ(platform::toUtf16("\xC0\x80"), u"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(platform::toUtf16("\xE3\x81"), u"\uFFFD\uFFFD");           // truncated
    EXPECT_EQ(platform::toUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // encoded surrogate
}

} // namespace
