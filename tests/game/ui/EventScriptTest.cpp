// Event scripts read into pages of glyph lines and command records.
#include "game/ui/EventScript.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tesk {
namespace {

using Lines = std::vector<std::u16string>;

// Holds a page as plain UTF-16 strings, so whole vectors can be compared at once. The tables below
// fill it by position, so the lines must stay ahead of the commands.
struct Page {
    Lines lines;
    std::vector<Lines> commands; // tokens of each command
};

// Copies each page that readScriptPages returns into that form. Only a command's tokens are
// carried over; its parsed values are checked separately through splitScriptCommand.
std::vector<Page> read(std::u16string_view script) {
    std::vector<Page> out;
    for (const ScriptPage& page : readScriptPages(script)) {
        Page p;
        for (const vx::WString& line : page.lines) {
            p.lines.emplace_back(line);
        }
        for (const ScriptCommand& command : page.commands) {
            Lines tokens;
            for (const vx::WString& token : command.tokens) {
                tokens.emplace_back(token);
            }
            p.commands.push_back(tokens);
        }
        out.push_back(p);
    }
    return out;
}

void expectPages(std::u16string_view script, const std::vector<Page>& expected) {
    const std::vector<Page> pages = read(script);
    // A wrong page count leaves this function here, before the loop could index past the end of
    // the expected pages. The calling test still goes on to its next row.
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i);
        EXPECT_EQ(pages[i].lines, expected[i].lines);
        EXPECT_EQ(pages[i].commands, expected[i].commands);
    }
}

TEST(EventScriptName, ThreeDigitsUpTo999AndMoreAbove) {
    EXPECT_EQ(eventScriptName(0), u"data/event/ev000.txt");
    EXPECT_EQ(eventScriptName(5), u"data/event/ev005.txt");
    EXPECT_EQ(eventScriptName(17), u"data/event/ev017.txt");
    EXPECT_EQ(eventScriptName(123), u"data/event/ev123.txt");
    EXPECT_EQ(eventScriptName(1234), u"data/event/ev1234.txt");
}

TEST(EventScriptText, DropsTheFirstUnitAndAnOddLastByte) {
    // Bytes pair up low byte first: 0x42, 0x30 becomes U+3042. The closing 'Z' has no partner and
    // yields nothing.
    const std::vector<std::uint8_t> withBom = {0xFF, 0xFE, 'A', 0, 0x42, 0x30, 'Z'};
    EXPECT_EQ(decodeScriptText(withBom), u"A\u3042");
    // Without a byte-order mark the first character is lost.
    const std::vector<std::uint8_t> noBom = {'A', 0, 'B', 0};
    EXPECT_EQ(decodeScriptText(noBom), u"B");
    EXPECT_EQ(decodeScriptText(std::vector<std::uint8_t>{0xFF, 0xFE}), u"");
    // A single byte does not even make the one unit that is dropped, and the result must still be
    // empty text.
    EXPECT_EQ(decodeScriptText(std::vector<std::uint8_t>{0xFF}), u"");
}

TEST(EventScriptNumber, ReadsLikeTheLibraryConversionAndSaturates) {
    struct Row {
        std::u16string_view token;
        std::int32_t value;
    };
    constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
    // Leading blanks and one sign are accepted, but a digit must follow the sign directly, so "-
    // 3" gives -1. Reading stops at the first other character: "12ab" is 12. The ideographic space
    // U+3000 does not count as a blank. Out-of-range numbers stop at the nearest limit, as
    // 2147483648 does at 2147483647.
    const Row rows[] = {
        {u"12ab", 12},
        {u" 7", 7},
        {u"\t\n-3", -3},
        {u"+8", 8},
        {u"0", 0},
        {u"abc", -1},
        {u"", -1},
        {u"+", -1},
        {u"-", -1},
        {u"- 3", -1},
        {u"sera", -1},
        {u"2147483647", maxInt},
        {u"2147483648", maxInt},
        {u"99999999999999999999999", maxInt},
        {u"-2147483648", minInt},
        {u"-2147483649", minInt},
        {u"-99999999999999999999999", minInt},
        {u"\u3000"
         u"5",
         -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parseScriptInt(row.token), row.value) << std::string(row.token.begin(), row.token.end());
    }
}

TEST(EventScriptCommand, TokensAndTheirEchoedValues) {
    const ScriptCommand sp = splitScriptCommand(u"sp,sera,100,60");
    // Values run parallel to the tokens, with -1 for a word, so a value of -1 alone does not tell
    // a word from a number.
    EXPECT_EQ(sp.values, (std::vector<std::int32_t>{-1, -1, 100, 60}));
    // Adjacent commas make an empty token, a trailing comma none; tokens keep their blanks.
    const ScriptCommand odd = splitScriptCommand(u"a,,b, 7,");
    // Stops the test on a wrong count, because the checks below index up to token 3.
    ASSERT_EQ(odd.tokens.size(), 4u);
    EXPECT_EQ(odd.tokens[1], u"");
    EXPECT_EQ(odd.tokens[3], u" 7");
    EXPECT_EQ(odd.values, (std::vector<std::int32_t>{-1, -1, -1, 7}));
    EXPECT_TRUE(splitScriptCommand(u"").tokens.empty());
    EXPECT_EQ(splitScriptCommand(u",").tokens.size(), 1u);
}

TEST(EventScriptPages, Grammar) {
    const std::u16string glyphs65(65, u'x');
    struct Row {
        const char* what;
        std::u16string script;
        std::vector<Page> pages;
    };
    // A line feed closes the current line, even an empty one, and a second one directly after it
    // ends the page: "\n\nA" gives a page with one empty line, then "A". A carriage return between
    // the two breaks the pair. Inside an open bracket neither line feeds nor "[" have any effect.
    // "[]" still makes a page, with no lines and one command without tokens.
    const Row rows[] = {
        {"two pages", u"A\nB\n\nC", {{{u"A", u"B"}, {}}, {{u"C"}, {}}}},
        {"extra line feeds are swallowed", u"AB\n\n\n\nC", {{{u"AB"}, {}}, {{u"C"}, {}}}},
        {"a leading line feed leaves an empty line", u"\nA", {{{u"", u"A"}, {}}}},
        {"wrap at 30 glyphs",
         glyphs65,
         {{{std::u16string(30, u'x'), std::u16string(30, u'x'), std::u16string(5, u'x')}, {}}}},
        {"CR is a glyph and CRLF pairs make no page end", u"A\r\n\r\nB", {{{u"A\r", u"\r", u"B"}, {}}}},
        {"a stray ] is a glyph", u"a]b", {{{u"a]b"}, {}}}},
        {"commands anywhere, in text order",
         u"[sp,sera,100,60]Hi[a,sera]!",
         {{{u"Hi!"}, {{u"sp", u"sera", u"100", u"60"}, {u"a", u"sera"}}}}},
        {"a command on its own line leaves an empty line", u"[bl]\nA", {{{u"", u"A"}, {{u"bl"}}}}},
        {"a command-only page", u"[a,sera]\n\nText", {{{u""}, {{u"a", u"sera"}}}, {{u"Text"}, {}}}},
        {"no ] makes the rest one command", u"A[ms,0\n\nB", {{{u"A"}, {{u"ms", u"0\n\nB"}}}}},
        {"[ inside a command is plain", u"[a,[b]c", {{{u"c"}, {{u"a", u"[b"}}}}},
        {"an empty command has no tokens", u"[]", {{{}, {{}}}}},
        {"the last line is kept only with glyphs", u"A\n", {{{u"A"}, {}}}},
        {"a page of line feeds", u"\n\nA", {{{u""}, {}}, {{u"A"}, {}}}},
        {"an empty script has no page", u"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        expectPages(row.script, row.pages);
    }
}

TEST(EventScriptPages, ReadingAPageConsumesItsEnd) {
    // The reader moves this view forward. The first call takes "A" and all three line feeds,
    // leaving it at "B"; the second runs to the end of the text, which needs no closing line feed.
    std::u16string_view rest = u"A\n\n\nB";
    const ScriptPage first = readScriptPage(rest);
    EXPECT_EQ(first.glyphCount(), 1);
    EXPECT_EQ(rest, u"B");
    readScriptPage(rest);
    EXPECT_TRUE(rest.empty());
}

} // namespace
} // namespace tesk
