#pragma once
// The event script text: UTF-16 units cut into pages of lines of glyphs (at most 30 a line), with
// the bracketed commands of each page cut into tokens. Reading is pure, so the event panel only
// executes what a page holds.
#include "engine/core/WString.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tesk {

// One "[...]" of a script: the text between the brackets cut at every ",", and each token read
// as a number (-1 for a token that does not start with one), the values the panel echoes.
struct ScriptCommand {
    std::vector<vx::WString> tokens;
    std::vector<std::int32_t> values;

    bool operator==(const ScriptCommand&) const = default;
};

// The lines of one page (each a run of glyph units) and its commands in text order.
struct ScriptPage {
    std::vector<vx::WString> lines;
    std::vector<ScriptCommand> commands;

    std::int32_t glyphCount() const;
    bool operator==(const ScriptPage&) const = default;
};

inline constexpr std::size_t scriptLineLength = 30;

// "data/event/ev" + n / 100 + (n % 100) / 10 + n % 10 + ".txt": three digits for 0..999.
vx::WString eventScriptName(std::int32_t eventNo);
// The bytes as UTF-16LE units (an odd last byte is no unit), without the first unit, which stands
// for the byte-order mark.
vx::WString decodeScriptText(std::span<const std::uint8_t> bytes);
// Blanks, a sign, then decimal digits up to the first other unit; -1 without digits. A value
// beyond the int range saturates.
std::int32_t parseScriptInt(std::u16string_view token);
// Cut at every ","; adjacent commas give an empty token, a trailing one adds none.
ScriptCommand splitScriptCommand(std::u16string_view text);
// Reads one page from the front of rest and removes it, up to and including its page end.
ScriptPage readScriptPage(std::u16string_view& rest);
// Every page of a script, in order.
std::vector<ScriptPage> readScriptPages(std::u16string_view script);

} // namespace tesk
