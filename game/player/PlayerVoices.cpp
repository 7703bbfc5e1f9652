/*
 * Maps a voice id to a sound file and a priority for each of the two heroines, and plays the
 * result. The tables are constant arrays indexed directly by id, so a row's position is its id and
 * the order of rows must not change. Callers get a table as a span from its accessor and hand it
 * to playVoiceOf, which looks the id up through findVoice and passes the row on to playVoiceLine.
 * An id without a playable row stops at the lookup and makes no sound. No state changes here, so
 * the same id gives the same row on each call.
 */
#include "game/player/PlayerVoices.h"

#include <array>

namespace tesk {

namespace {

// Id n plays the line of row n; rows without a path have no file.
constexpr std::array<VoiceLine, 78> seraLines{{
    {u"data/voice/sera/xxx.ogg", 100},
    {nullptr, 0},
    {u"data/voice/sera2/sera085.ogg", 10},
    {u"data/voice/sera2/sera084.ogg", 10},
    {u"data/voice/sera2/sera087.ogg", 10},
    {u"data/voice/sera2/sera086.ogg", 10},
    {u"data/voice/sera2/Sera106'.ogg", 10},
    {u"data/voice/sera2/sera108.ogg", 10},
    {u"data/voice/sera/sera037.ogg", 20},
    {u"data/voice/sera/sera038.ogg", 20},
    {u"data/voice/sera/sera039.ogg", 20},
    {u"data/voice/sera/sera040.ogg", 21},
    {u"data/voice/sera/sera042.ogg", 21},
    {u"data/voice/sera/sera044.ogg", 21},
    {u"data/voice/sera/sera045.ogg", 22},
    {u"data/voice/sera/sera046.ogg", 22},
    {u"data/voice/sera/sera047.ogg", 22},
    {u"data/voice/sera/sera048.ogg", 25},
    {u"data/voice/sera/sera049.ogg", 25},
    {u"data/voice/sera/sera050.ogg", 25},
    {u"data/voice/sera/sera051.ogg", 24},
    {u"data/voice/sera/sera052.ogg", 24},
    {u"data/voice/sera/sera054.ogg", 24},
    {u"data/voice/sera/sera055.ogg", 40},
    {u"data/voice/sera/sera056.ogg", 40},
    {u"data/voice/sera/sera057.ogg", 40},
    {u"data/voice/sera/sera058.ogg", 20},
    {u"data/voice/sera/sera059.ogg", 20},
    {u"data/voice/sera/sera060.ogg", 20},
    {u"data/voice/sera/sera062.ogg", 26},
    {u"data/voice/sera/sera063.ogg", 26},
    {u"data/voice/sera/sera064.ogg", 26},
    {u"data/voice/sera/sera071.ogg", 1},
    {u"data/voice/sera/sera071.ogg", 1},
    {u"data/voice/sera/sera071.ogg", 1},
    {u"data/voice/sera/sera066.ogg", 30},
    {u"data/voice/sera/sera067.ogg", 30},
    {u"data/voice/sera/sera068.ogg", 30},
    {u"data/voice/sera/sera069.ogg", 10},
    {u"data/voice/sera/sera070.ogg", 10},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {u"data/voice/sera/sera001.ogg", 5},
    {u"data/voice/sera/sera002.ogg", 5},
    {u"data/voice/sera/sera003.ogg", 5},
    {u"data/voice/sera/sera004.ogg", 5},
    {u"data/voice/sera/sera005.ogg", 10},
    {u"data/voice/sera/sera006.ogg", 10},
    {u"data/voice/sera/sera007.ogg", 10},
    {u"data/voice/sera/sera008.ogg", 10},
    {u"data/voice/sera/sera009.ogg", 10},
    {u"data/voice/sera/sera010.ogg", 10},
    {u"data/voice/sera/sera011.ogg", 10},
    {u"data/voice/sera/sera012.ogg", 10},
    {u"data/voice/sera/sera013.ogg", 10},
    {u"data/voice/sera/sera014.ogg", 10},
    {u"data/voice/sera/sera015.ogg", 10},
    {u"data/voice/sera/sera016.ogg", 10},
    {u"data/voice/sera/sera017.ogg", 10},
    {u"data/voice/sera/sera018.ogg", 10},
    {u"data/voice/sera/sera019.ogg", 10},
    {u"data/voice/sera/sera020.ogg", 10},
    {u"data/voice/sera/sera021.ogg", 10},
    {u"data/voice/sera/sera022.ogg", 10},
    {u"data/voice/sera/sera023.ogg", 10},
    {u"data/voice/sera/sera024.ogg", 10},
    {u"data/voice/sera/sera025.ogg", 10},
    {u"data/voice/sera/sera026.ogg", 10},
    {u"data/voice/sera/sera027.ogg", 10},
    {u"data/voice/sera/sera028.ogg", 10},
    {u"data/voice/sera/sera029.ogg", 10},
    {u"data/voice/sera/sera030.ogg", 10},
    {u"data/voice/sera/sera031.ogg", 10},
    {u"data/voice/sera/sera032.ogg", 10},
    {u"data/voice/sera/sera033.ogg", 10},
    {u"data/voice/sera/sera034.ogg", 10},
}};

// Row order is the id order here too: ids 44 to 82 are saki001 to saki039, and id 83 is saki129+.
// The empty rows at 1 and 40 to 43 hold their places; removing one would shift the ids after it.
// Equal ids need not have equal priorities in the two tables: id 44 has 10 here and 5 for Sera.
// The array size is written out, so one row too many fails to compile, while a missing row leaves
// a null path at the end, which findVoice treats as no file.
constexpr std::array<VoiceLine, 84> sakiLines{{
    {u"data/voice/saki/xxx.ogg", 100},
    {nullptr, 0},
    {u"data/voice/saki2/saki098.ogg", 10},
    {u"data/voice/saki2/saki097.ogg", 10},
    {u"data/voice/saki2/saki096.ogg", 10},
    {u"data/voice/saki2/saki099.ogg", 10},
    {u"data/voice/saki2/saki148'.ogg", 10},
    {u"data/voice/saki2/saki149.ogg", 10},
    {u"data/voice/saki/saki040.ogg", 20},
    {u"data/voice/saki/saki041.ogg", 20},
    {u"data/voice/saki/saki042.ogg", 20},
    {u"data/voice/saki/saki044.ogg", 21},
    {u"data/voice/saki/saki045.ogg", 21},
    {u"data/voice/saki/saki046.ogg", 21},
    {u"data/voice/saki2/saki048'+.ogg", 22},
    {u"data/voice/saki2/saki049'+.ogg", 22},
    {u"data/voice/saki2/saki050++.ogg", 22},
    {u"data/voice/saki/saki051.ogg", 25},
    {u"data/voice/saki/saki052.ogg", 25},
    {u"data/voice/saki/saki053.ogg", 25},
    {u"data/voice/saki/saki050.ogg", 24},
    {u"data/voice/saki/saki065.ogg", 24},
    {u"data/voice/saki/saki056.ogg", 24},
    {u"data/voice/saki2/saki154++++.ogg", 40},
    {u"data/voice/saki2/saki058'.ogg", 40},
    {u"data/voice/saki2/saki059'.ogg", 40},
    {u"data/voice/saki/saki061.ogg", 20},
    {u"data/voice/saki/saki062.ogg", 20},
    {u"data/voice/saki/saki063.ogg", 20},
    {u"data/voice/saki2/saki154++'.ogg", 26},
    {u"data/voice/saki2/saki154+++.ogg", 26},
    {u"data/voice/saki/saki059.ogg", 26},
    {u"data/voice/saki/saki069.ogg", 1},
    {u"data/voice/saki/saki070.ogg", 1},
    {u"data/voice/saki/saki071.ogg", 1},
    {u"data/voice/saki/saki072.ogg", 30},
    {u"data/voice/saki/saki074.ogg", 30},
    {u"data/voice/saki/saki075.ogg", 30},
    {u"data/voice/saki/saki076.ogg", 10},
    {u"data/voice/saki/saki077.ogg", 10},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
    {u"data/voice/saki/saki001.ogg", 10},
    {u"data/voice/saki/saki002.ogg", 10},
    {u"data/voice/saki/saki003.ogg", 10},
    {u"data/voice/saki/saki004.ogg", 10},
    {u"data/voice/saki/saki005.ogg", 10},
    {u"data/voice/saki/saki006.ogg", 10},
    {u"data/voice/saki/saki007.ogg", 10},
    {u"data/voice/saki/saki008.ogg", 10},
    {u"data/voice/saki/saki009.ogg", 10},
    {u"data/voice/saki/saki010.ogg", 10},
    {u"data/voice/saki/saki011.ogg", 10},
    {u"data/voice/saki/saki012.ogg", 10},
    {u"data/voice/saki/saki013.ogg", 10},
    {u"data/voice/saki/saki014.ogg", 10},
    {u"data/voice/saki/saki015.ogg", 10},
    {u"data/voice/saki/saki016.ogg", 10},
    {u"data/voice/saki/saki017.ogg", 10},
    {u"data/voice/saki/saki018.ogg", 10},
    {u"data/voice/saki/saki019.ogg", 10},
    {u"data/voice/saki/saki020.ogg", 10},
    {u"data/voice/saki/saki021.ogg", 10},
    {u"data/voice/saki/saki022.ogg", 10},
    {u"data/voice/saki/saki023.ogg", 10},
    {u"data/voice/saki/saki024.ogg", 10},
    {u"data/voice/saki/saki025.ogg", 10},
    {u"data/voice/saki/saki026.ogg", 10},
    {u"data/voice/saki/saki027.ogg", 10},
    {u"data/voice/saki/saki028.ogg", 10},
    {u"data/voice/saki/saki029.ogg", 10},
    {u"data/voice/saki/saki030.ogg", 10},
    {u"data/voice/saki/saki031.ogg", 10},
    {u"data/voice/saki/saki032.ogg", 10},
    {u"data/voice/saki/saki033.ogg", 10},
    {u"data/voice/saki/saki034.ogg", 10},
    {u"data/voice/saki/saki035.ogg", 10},
    {u"data/voice/saki/saki036.ogg", 10},
    {u"data/voice/saki/saki037.ogg", 10},
    {u"data/voice/saki/saki038.ogg", 10},
    {u"data/voice/saki/saki039.ogg", 10},
    {u"data/voice/saki2/saki129+.ogg", 10},
}};

} // namespace

// The span refers to a constant with static storage, so it and pointers to its rows stay valid for
// the whole run. It also carries the length, which findVoice needs for its range check.
std::span<const VoiceLine> seraVoices() {
    return seraLines;
}

// This table is six rows longer than Sera's, so ids 78 to 83 play for Saki but find nothing for
// Sera. Id 80, for example, is saki037 here.
std::span<const VoiceLine> sakiVoices() {
    return sakiLines;
}

// Returns a pointer into the table itself, not a copy, so the result lives as long as the rows
// behind the span. Null stands for both kinds of miss, an id out of range and a row without a
// path, and callers have a single case to test.
const VoiceLine* findVoice(std::span<const VoiceLine> table, std::int32_t id) {
    // The sign is tested while the id is still signed; after that the cast to an unsigned index
    // keeps its value. The last good id is the size minus one: with Sera's 78 rows, 77 passes and
    // 78 is refused. An empty span refuses any id.
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        return nullptr;
    }
    const VoiceLine& line = table[static_cast<std::size_t>(id)];
    // Rows such as id 1 or 40 lie inside the table but have a null path. Turning them into a null
    // result here means a returned row can be relied on to have a path.
    return line.path != nullptr ? &line : nullptr;
}

// Channel, replaceEqual, volume and pan come from the caller and pass through unchanged; the table
// supplies just the path and the priority. The caller must pair the table with the right heroine's
// channel, as nothing here checks that they match.
void playVoiceOf(std::span<const VoiceLine> table, std::int32_t channel, std::int32_t id, bool replaceEqual,
                 float volume, float pan) {
    // The test must come before the call below: playVoiceLine takes its path as a WString, which
    // would otherwise be built from a null pointer for an empty row.
    if (const VoiceLine* line = findVoice(table, id)) {
        playVoiceLine(channel, line->path, line->priority, replaceEqual, volume, pan);
    }
}

} // namespace tesk
