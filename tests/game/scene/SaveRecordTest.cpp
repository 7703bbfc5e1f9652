// The save record's byte layout, its round trip, the checks on damaged or edited files, and the
// time stamp's local ticks and calendar split.
#include "game/scene/SaveRecord.h"
#include "game/scene/FileTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using tesk::SaveRecord;

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// 2017-08-12 09:05:30 local.
constexpr std::uint64_t savedAt = 131470023300000000ull;

SaveRecord knownRecord() {
    SaveRecord record;
    record.fileTime = savedAt;
    record.playFrames = 216000 * 2 + 3600 * 5 + 60 * 7;
    record.mana = 12345;
    record.levels.fill(0);
    record.levels[0] = 2;  // art 1270
    record.levels[4] = 1;  // art 10
    record.levels[53] = 3; // art 1510
    record.inventory.add(2);
    record.inventory.add(3);
    record.inventory.add(17);
    record.inventory.add(21);
    record.inventory.add(21);
    record.inventory.add(38);
    record.sera.arts = {10, 60, 0, 470, 210, 100010};
    record.sera.equipment = {2, 0, 0, 0, 0, 0, 0, 16};
    record.saki.arts = {1010, 1030, 1210, 1460, 0, 101010};
    record.saki.equipment = {3, 17, 0, 0, 0, 0, 0, 0};
    record.progressFlags = 0x05;
    return record;
}

// The known record laid out by hand from the file's field table.
std::vector<std::uint8_t> knownBytes() {
    std::vector<std::uint8_t> bytes(412, 0);
    put32(bytes, 0, static_cast<std::uint32_t>(savedAt));
    put32(bytes, 4, static_cast<std::uint32_t>(savedAt >> 32));
    put32(bytes, 8, 216000 * 2 + 3600 * 5 + 60 * 7);
    put32(bytes, 12, 12345);
    put32(bytes, 16, 2);
    put32(bytes, 32, 1);
    put32(bytes, 16 + 4 * 53, 3);
    bytes[232] = 0x03;
    bytes[233] = 0x80;
    put32(bytes, 234 + 4, 2);
    bytes[298] = 0x01;
    const std::uint32_t sera[] = {10, 60, 0, 470, 210, 100010, 2, 0, 0, 0, 0, 0, 0, 16};
    const std::uint32_t saki[] = {1010, 1030, 1210, 1460, 0, 101010, 3, 17, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 14; ++i) {
        put32(bytes, 299 + 4 * i, sera[i]);
        put32(bytes, 355 + 4 * i, saki[i]);
    }
    bytes[411] = 0x05;
    return bytes;
}

TEST(SaveRecord, GoldenLayout) {
    const tesk::SaveFileBytes encoded = tesk::encodeSaveRecord(knownRecord());
    EXPECT_EQ(std::vector<std::uint8_t>(encoded.begin(), encoded.end()), knownBytes());
    const std::optional<SaveRecord> decoded = tesk::decodeSaveRecord(knownBytes());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, knownRecord());
}

TEST(SaveRecord, RoundTripOfExtremeValues) {
    SaveRecord record = knownRecord();
    record.fileTime = (1ull << 63) - 1;
    record.playFrames = INT_MAX;
    record.mana = INT_MAX;
    record.levels.fill(3);
    for (int id = 2; id <= 35; ++id) {
        for (int n = 0; n < id; ++n) {
            record.inventory.add(id);
        }
    }
    record.progressFlags = 0x0F;
    const std::optional<SaveRecord> back = tesk::decodeSaveRecord(tesk::encodeSaveRecord(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
}

TEST(SaveRecord, DamagedFilesAreRefused) {
    for (std::size_t size : {0u, 7u, 8u, 12u, 411u, 413u, 824u}) {
        std::vector<std::uint8_t> bytes = knownBytes();
        bytes.resize(size, 0);
        EXPECT_FALSE(tesk::decodeSaveRecord(bytes)) << size << " bytes";
    }
    std::vector<std::uint8_t> noDate = knownBytes();
    noDate[7] = 0x80; // 2^63 ticks and more have no date
    EXPECT_FALSE(tesk::decodeSaveRecord(noDate));
}

TEST(SaveRecord, EditedValuesAreClamped) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> edit;
        std::function<void(SaveRecord&)> expected; // applied to the known record
    };
    const std::vector<Case> cases = {
        {"level 7", [](auto& b) { put32(b, 16, 7); }, [](SaveRecord& r) { r.levels[0] = 3; }},
        {"level -2", [](auto& b) { put32(b, 20, static_cast<std::uint32_t>(-2)); },
         [](SaveRecord& r) { r.levels[1] = 0; }},
        {"equipment 99", [](auto& b) { put32(b, 299 + 24, 99); },
         [](SaveRecord& r) { r.sera.equipment[0] = 0; }},
        {"equipment 1 and 18", [](auto& b) { put32(b, 355 + 24, 1), put32(b, 355 + 28, 18); },
         [](SaveRecord& r) { r.saki.equipment[0] = r.saki.equipment[1] = 0; }},
        {"equipment -3", [](auto& b) { put32(b, 299 + 52, static_cast<std::uint32_t>(-3)); },
         [](SaveRecord& r) { r.sera.equipment[7] = 0; }},
        {"count -5", [](auto& b) { put32(b, 234 + 4, static_cast<std::uint32_t>(-5)); },
         [](SaveRecord& r) {
             r.inventory = {};
             r.inventory.add(2), r.inventory.add(3), r.inventory.add(17), r.inventory.add(38);
         }},
        {"Saki's art in Sera's block", [](auto& b) { put32(b, 299, 1270); },
         [](SaveRecord& r) { r.sera.arts[0] = 0; }},
        {"Saki's EX art in Sera's block", [](auto& b) { put32(b, 299 + 20, 101010); },
         [](SaveRecord& r) { r.sera.arts[5] = 0; }},
        {"Sera's art in Saki's block", [](auto& b) { put32(b, 355 + 4, 10); },
         [](SaveRecord& r) { r.saki.arts[1] = 0; }},
        {"no such art", [](auto& b) { put32(b, 299 + 8, 15), put32(b, 355 + 16, 1999); },
         [](SaveRecord& r) { r.sera.arts[2] = 0, r.saki.arts[4] = 0; }},
        {"mana -1", [](auto& b) { put32(b, 12, 0xFFFFFFFF); }, [](SaveRecord& r) { r.mana = 0; }},
        {"play frames INT_MIN", [](auto& b) { put32(b, 8, 0x80000000); },
         [](SaveRecord& r) { r.playFrames = 0; }},
        {"progress byte 0xFF", [](auto& b) { b[411] = 0xFF; }, [](SaveRecord& r) { r.progressFlags = 0x0F; }},
        {"key byte 0xFE", [](auto& b) { b[298] = 0xFE; },
         [](SaveRecord& r) {
             r.inventory = {};
             r.inventory.add(2), r.inventory.add(3), r.inventory.add(17), r.inventory.add(21),
                 r.inventory.add(21);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = knownBytes();
        c.edit(bytes);
        SaveRecord expected = knownRecord();
        c.expected(expected);
        const std::optional<SaveRecord> decoded = tesk::decodeSaveRecord(bytes);
        ASSERT_TRUE(decoded) << c.what;
        EXPECT_EQ(*decoded, expected) << c.what;
    }
}

TEST(FileTime, LocalTicks) {
    EXPECT_EQ(tesk::toLocalFileTime(0, 0, 0), 116444736000000000ull);
    EXPECT_EQ(tesk::toLocalFileTime(1502528730 - 9 * 3600, 0, 9 * 3600), savedAt);
    EXPECT_EQ(tesk::toLocalFileTime(1502528730, 999'999'999, 0), savedAt + 9'999'999);
    EXPECT_EQ(tesk::toLocalFileTime(-11644473600 - 1, 0, 0), 0u);
    const std::optional<tesk::CivilTime> now = tesk::splitFileTime(tesk::localFileTimeNow());
    ASSERT_TRUE(now);
    EXPECT_GE(now->year, 2024);
}

TEST(FileTime, CalendarSplit) {
    struct Case {
        std::uint64_t ticks;
        tesk::CivilTime expected;
    };
    const Case cases[] = {
        {0, {1601, 1, 1, 0, 0, 0, 0}},
        {savedAt, {2017, 8, 12, 9, 5, 30, 0}},
        {savedAt + 1'234'567, {2017, 8, 12, 9, 5, 30, 123}},
        {(1456790399ull + 11644473600ull) * 10'000'000, {2016, 2, 29, 23, 59, 59, 0}},
        {(951782400ull + 11644473600ull) * 10'000'000, {2000, 2, 29, 0, 0, 0, 0}},
        {(1ull << 63) - 1, {30828, 9, 14, 2, 48, 5, 477}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tesk::splitFileTime(c.ticks), c.expected) << c.ticks;
    }
    EXPECT_FALSE(tesk::splitFileTime(1ull << 63));
    EXPECT_FALSE(tesk::splitFileTime(~0ull));
}

} // namespace
