#include "tests/fuzz/seeds/Seeds.h"
#include "tools/writers/ArchiveWriter.h"

#include <string>
#include <utility>

namespace fuzz_seeds {
namespace {

Bytes archiveOf(std::initializer_list<std::pair<std::u16string, Bytes>> entries) {
    writers::ArchiveWriter writer;
    for (const auto& [name, contents] : entries) {
        writer.add(name, contents);
    }
    return writer.image();
}

} // namespace

Seeds archiveSeeds() {
    Seeds seeds;
    seeds.push_back(archiveOf({}));
    // Two five-character names: the table is 40 bytes, the contents at 40 and 50.
    seeds.push_back(archiveOf({{u"AAAAA", Bytes(10, 'a')}, {u"BBBBB", Bytes(5, 'b')}}));
    // A duplicate name, a name stored with its "data/", an empty entry, a Japanese name.
    seeds.push_back(archiveOf({{u"img/title.png", bytesOf("first")},
                               {u"img/title.png", bytesOf("second")},
                               {u"data/se/hit.wav", bytesOf("RIFF")},
                               {u"empty", {}},
                               {u"ボイス/セラ.ogg", bytesOf("OggS")}}));
    // The longest name the format allows.
    seeds.push_back(archiveOf({{std::u16string(1023, u'n'), bytesOf("long")}}));
    writers::ArchiveWriter many;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "e" + std::to_string(i);
        many.add(std::u16string(name.begin(), name.end()), Bytes(static_cast<std::size_t>(i), 'x'));
    }
    seeds.push_back(many.image());
    return seeds;
}

} // namespace fuzz_seeds
