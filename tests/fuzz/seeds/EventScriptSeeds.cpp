/*
 * Builds event scripts as bytes, from an empty one through well-formed pages to broken brackets
 * and numbers too large for 32 bits. script() stores each unit low byte first, so U+300C becomes
 * 0x0C 0x30. The last seed goes round it: three bytes, with no mark and an odd length.
 */
#include "tests/fuzz/seeds/Seeds.h"

#include <string>
#include <string_view>

namespace fuzz_seeds {
namespace {

// A byte-order mark, then the units as UTF-16LE.
Bytes script(std::u16string_view text) {
    Bytes out = {0xFF, 0xFE};
    for (char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

} // namespace

Seeds eventScriptSeeds() {
    return {
        script(u""),
        script(u"[sp,sera,40,60][sp,saki,440,60][a,sera][a,saki][f,sera,0]セラ「ここが草原ね。」\n\n"
               u"[f,saki,0]サキ「魔物の気配がするわ。」\n\n[se,3][d,sera][d,saki][ms,0]"),
        script(u"[stp,mill,100,30][ss,mill,-3][flip,mill,t][ff,saki,3,9][id,rive,4][a,rive]Text\n\n"
               u"[bl]\n\n[ble][fl,20]X\n\n[mc,25600,324,2][ne,3][boss]"),
        script(u"[][,][sp,sera][se,12][se,-1][ms,99999999999][flip,nobody,t]\r\n\r\n]]["),
        script(std::u16string(70, u'x') + u"\n\n\n\n[a,sera"),
        Bytes{'A', 0, 'B'},
    };
}

} // namespace fuzz_seeds
