/*
 * Turns the bytes of an event script into pages ready to execute. decodeScriptText makes the text,
 * and readScriptPages calls readScriptPage on it until nothing is left. Each call eats its page
 * from the front of the shared view, collecting glyphs into lines and handing bracketed text to
 * splitScriptCommand. No state outlives a call; the shrinking view alone marks the progress.
 */
#include "game/ui/EventScript.h"

#include <limits>
#include <string>
#include <utility>

namespace tesk {
namespace {

constexpr char16_t lineFeed = u'\n';

bool isBlank(char16_t unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

void appendDecimal(vx::WString& out, std::int32_t value) {
    for (char digit : std::to_string(value)) {
        out += static_cast<char16_t>(digit);
    }
}

// The command text after a "[" (removed already), and the "]" when there is one.
std::u16string_view takeCommandText(std::u16string_view& rest) {
    // Without a closing bracket, end is npos: the whole remaining text becomes the command and
    // rest ends up empty.
    const std::size_t end = rest.find(u']');
    const std::u16string_view text = rest.substr(0, end);
    rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
    return text;
}

} // namespace

std::int32_t ScriptPage::glyphCount() const {
    std::size_t count = 0;
    for (const vx::WString& line : lines) {
        count += line.size();
    }
    return static_cast<std::int32_t>(count);
}

vx::WString eventScriptName(std::int32_t eventNo) {
    vx::WString name(u"data/event/ev");
    appendDecimal(name, eventNo / 100);
    appendDecimal(name, eventNo % 100 / 10);
    appendDecimal(name, eventNo % 10);
    return name + u".txt";
}

vx::WString decodeScriptText(std::span<const std::uint8_t> bytes) {
    vx::WString text;
    const std::size_t units = bytes.size() / 2;
    if (units > 1) {
        text.reserve(units - 1);
    }
    for (std::size_t i = 1; i < units; ++i) {
        text += static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return text;
}

std::int32_t parseScriptInt(std::u16string_view token) {
    std::size_t i = 0;
    while (i < token.size() && isBlank(token[i])) {
        ++i;
    }
    bool negative = false;
    if (i < token.size() && (token[i] == u'+' || token[i] == u'-')) {
        negative = token[i] == u'-';
        ++i;
    }
    const std::size_t firstDigit = i;
    // Accumulated as a negative number, whose range holds the int's minimum.
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < token.size() && token[i] >= u'0' && token[i] <= u'9'; ++i) {
        // Once past the limit no more digits are added, which keeps the product far inside 64
        // bits; the loop still walks over them.
        if (value > -limit) {
            value = value * 10 - (token[i] - u'0');
        }
    }
    if (i == firstDigit) {
        return -1;
    }
    if (value < -limit) {
        value = -limit;
    }
    if (negative) {
        return static_cast<std::int32_t>(value);
    }
    // The positive range is one shorter, so 2147483648 becomes 2147483647, while -2147483648 is
    // returned exactly above.
    return value == -limit ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(-value);
}

ScriptCommand splitScriptCommand(std::u16string_view text) {
    ScriptCommand command;
    while (!text.empty()) {
        // "3,,x" gives the tokens "3", "" and "x" with the values 3, -1 and -1, so tokens and
        // values keep the same length.
        const std::size_t comma = text.find(u',');
        const std::u16string_view token = text.substr(0, comma);
        command.tokens.emplace_back(token);
        command.values.push_back(parseScriptInt(token));
        text.remove_prefix(comma == std::u16string_view::npos ? text.size() : comma + 1);
    }
    return command;
}

ScriptPage readScriptPage(std::u16string_view& rest) {
    ScriptPage page;
    vx::WString line;
    auto closeLine = [&] { page.lines.push_back(std::exchange(line, {})); };
    while (!rest.empty()) {
        const char16_t unit = rest.front();
        if (unit == u'[') {
            rest.remove_prefix(1);
            page.commands.push_back(splitScriptCommand(takeCommandText(rest)));
        } else if (unit == lineFeed && rest.size() > 1 && rest[1] == lineFeed) {
            // Two or more line feeds end the page. The whole run is removed, so the next page does
            // not open with blank lines.
            closeLine();
            const std::size_t next = rest.find_first_not_of(lineFeed);
            rest.remove_prefix(next == std::u16string_view::npos ? rest.size() : next);
            return page;
        } else if (unit == lineFeed) {
            rest.remove_prefix(1);
            closeLine();
        } else {
            // Wrapping waits for the 31st unit, so a line of exactly 30 followed by a line feed
            // leaves no empty line behind it.
            if (line.size() == scriptLineLength) {
                closeLine();
            }
            line += unit;
            rest.remove_prefix(1);
        }
    }
    if (!line.empty()) {
        closeLine();
    }
    return page;
}

std::vector<ScriptPage> readScriptPages(std::u16string_view script) {
    std::vector<ScriptPage> pages;
    while (!script.empty()) {
        // Each call removes at least one unit from a non-empty script, which is what ends this
        // loop.
        pages.push_back(readScriptPage(script));
    }
    return pages;
}

} // namespace tesk
