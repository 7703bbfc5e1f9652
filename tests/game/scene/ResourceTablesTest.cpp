// Resource tables: the per-pass attenuation of repeated sound effects, the listener the sound
// table keeps in the application's first list, and the common set's file tables.
#include "engine/game/Application.h"
#include "game/scene/CommonResource.h"
#include "game/scene/ResourceManager.h"
#include "game/scene/SEOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tesk::CommonEffect;
using tesk::CommonResource;
using tesk::CommonSE;

struct Play {
    std::u16string name;
    float volume;
    float pan;
    bool operator==(const Play&) const = default;
};

// Records the plays instead of sounding them.
class RecordingOutput final : public tesk::SEOutput {
public:
    // Construction installs this object and keeps the output it displaced; destruction puts that
    // one back. Nested instances must therefore end in reverse order.
    RecordingOutput() : previous_(tesk::setSEOutput(this)) {}
    ~RecordingOutput() { tesk::setSEOutput(previous_); }

    // The name is copied into the record, and the caller gets an empty player, so code under this
    // output cannot rely on having one.
    vx::SharedPtr<vx::game::SoundPlayer> play(const vx::WString& name, float volume, float pan) override {
        plays.push_back({std::u16string(name.begin(), name.end()), volume, pan});
        return {};
    }

    std::vector<Play> plays;

private:
    tesk::SEOutput* previous_;
};

// A tag that only makes the table a type of its own; as a mere template argument it needs no
// definition.
struct TestSE;
using SoundTable = tesk::SEResourceManager<TestSE, 3>;

vx::game::FrameListenerList& firstList() {
    return vx::game::Application::instance().frameStartListeners();
}

std::unique_ptr<SoundTable> soundTable() {
    auto table = std::make_unique<SoundTable>();
    table->setFileName(0, u"data/se/match/a.wav");
    table->setFileName(1, u"data/se/match/a.wav"); // same file, a sound of its own
    table->setFileName(2, u"data/se/match/b.wav");
    return table;
}

TEST(SoundTable, RepeatsInOnePassHalveUntilTheNextPass) {
    RecordingOutput output;
    const auto table = soundTable();
    for (int i = 0; i < 4; ++i) {
        table->play(0, 0.8f);
    }
    // Slot 1 has the same file as slot 0 but starts at the full 0.8, because repeats are counted
    // by slot and not by file name.
    table->play(1, 0.8f, -0.5f);
    table->play(2);
    // Calling the list stands for the start of the next pass and resets the counts, so the last
    // play is back at 0.8.
    firstList().callAll();
    table->play(0, 0.8f);

    const std::vector<Play> expected = {
        {u"data/se/match/a.wav", 0.8f, 0.0f},  {u"data/se/match/a.wav", 0.4f, 0.0f},
        {u"data/se/match/a.wav", 0.2f, 0.0f},  {u"data/se/match/a.wav", 0.1f, 0.0f},
        {u"data/se/match/a.wav", 0.8f, -0.5f}, {u"data/se/match/b.wav", 0.8f, 0.0f},
        {u"data/se/match/a.wav", 0.8f, 0.0f},
    };
    // Play compares floats exactly. That works because halving is exact in binary: 0.8f halved is
    // the same value as 0.4f.
    EXPECT_EQ(output.plays, expected);
}

TEST(SoundTable, AttenuationStopsAtSixteenHalvings) {
    const auto table = soundTable();
    std::vector<float> volumes;
    for (int i = 0; i < 20; ++i) {
        // takeVolume counts a repeat just by being asked, so this test needs no recording output.
        volumes.push_back(table->takeVolume(2, 1.0f));
    }
    // Index n gets 1 / 2^n, so index 15 has 2^-15 = 1/32768. Index 16 reaches 2^-16 = 1/65536, and
    // the volume stays there from then on.
    EXPECT_FLOAT_EQ(volumes[15], 1.0f / 32768.0f);
    for (int i = 16; i < 20; ++i) {
        EXPECT_FLOAT_EQ(volumes[static_cast<std::size_t>(i)], 1.0f / 65536.0f) << "play " << i + 1;
    }
}

TEST(SoundTable, LeavesTheFirstListenerListWithItsSet) {
    // The list belongs to the application and may already hold other listeners, so sizes are
    // compared with this starting value, not with zero.
    const std::size_t before = firstList().size();
    {
        const auto table = soundTable();
        EXPECT_EQ(firstList().size(), before + 1);
    }
    EXPECT_EQ(firstList().size(), before);
    firstList().callAll(); // would touch the destroyed table if it were still listed
}

TEST(ImageTable, SlotsStartEmpty) {
    tesk::ImageResourceManager<struct TestImage, 2> images;
    EXPECT_FALSE(images.getImage(0));
    EXPECT_FALSE(images.getImage(1));
}

TEST(CommonResourceFiles, EveryEffectAndSoundSlotHasItsFile) {
    const std::vector<std::pair<int, std::u16string>> effects = {
        {CommonEffect::vanish03, u"data/effect/vanish03.efk"},
        {CommonEffect::boundEffect, u"data/effect/bound_effect.efk"},
        {CommonEffect::hitArmor, u"data/effect/hit_armor.efk"},
        {CommonEffect::getMana, u"data/effect/get_mana.efk"},
        {CommonEffect::spellDark, u"data/effect/spell_dark.efk"},
        {CommonEffect::fireCharge, u"data/effect/FireCharge.efk"},
        {CommonEffect::fireballHit5, u"data/effect/fireball_hit5.efk"},
    };
    for (const auto& [slot, file] : effects) {
        EXPECT_EQ(CommonResource::effectFile(slot), file) << "effect " << slot;
    }
    // A constant's name need not match its file: pi77b plays pi77.wav and sha04b plays sha04.wav.
    const std::vector<std::pair<int, std::u16string>> sounds = {
        {CommonSE::crash17, u"data/se/match/crash17.wav"},
        {CommonSE::pi77b, u"data/se/match/pi77.wav"},
        {CommonSE::hit63, u"data/se/match/hit63.wav"},
        {CommonSE::hitS03aB, u"data/se/match/hit_s03_a.wav"},
        {CommonSE::hit60, u"data/se/match/hit60.wav"},
        {CommonSE::sha04b, u"data/se/match/sha04.wav"},
        {CommonSE::save, u"data/se/old/save.wav"},
    };
    for (const auto& [slot, file] : sounds) {
        EXPECT_EQ(CommonResource::soundFile(slot), file) << "sound " << slot;
    }
    // The slots above are samples, so the totals are checked as well; adding or removing a slot
    // must update them.
    EXPECT_EQ(CommonEffect::count, 61);
    EXPECT_EQ(CommonSE::count, 42);
}

} // namespace
