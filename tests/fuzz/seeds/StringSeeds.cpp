#include "tests/fuzz/seeds/Seeds.h"
#include "tools/writers/ByteWriter.h"

#include <string>
#include <string_view>

namespace fuzz_seeds {
namespace {

// A length field of length bytes, then units as UTF-16LE.
void string(writers::ByteWriter& out, std::uint16_t length, std::u16string_view units) {
    out.u16(length);
    for (char16_t unit : units) {
        out.u16(unit);
    }
}

Bytes one(std::uint16_t length, std::u16string_view units) {
    writers::ByteWriter out;
    string(out, length, units);
    return out.take();
}

} // namespace

Seeds stringSeeds() {
    Seeds seeds;
    seeds.push_back(one(0, u""));
    seeds.push_back(one(6, std::u16string_view(u"ab\0", 3)));
    seeds.push_back(one(8, std::u16string_view(u"a\0bc", 4)));      // text stops at the first NUL
    seeds.push_back(one(6, u"abc"));                                // no NUL
    seeds.push_back(one(5, std::u16string_view(u"ab\0", 3)));       // odd length
    seeds.push_back(one(2048, std::u16string(1023, u'x') + u'\0')); // longest
    seeds.push_back(one(2050, std::u16string(1024, u'x') + u'\0')); // too long
    seeds.push_back(one(20, std::u16string_view(u"short\0", 6)));   // stream ends early
    writers::ByteWriter several;
    string(several, 14, std::u16string_view(u"セラと咲\0\0\0", 7));
    string(several, 0, u"");
    string(several, 4, std::u16string_view(u"\xD83D\0", 2)); // half a surrogate pair
    seeds.push_back(several.take());
    return seeds;
}

} // namespace fuzz_seeds
