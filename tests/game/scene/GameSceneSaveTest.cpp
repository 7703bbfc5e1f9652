// The scene's save file: a new game's save byte for byte, a changed scene that loads back equal,
// damaged or edited files that start a new game or load checked, and a failed save the game
// survives.
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/FileTime.h"
#include "game/scene/SaveRecord.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using tesk::test::SceneHarness;

// Reads four bytes, lowest first; the caller makes sure that at + 3 is inside the vector. The top
// byte is widened to unsigned before its shift, so FB FF FF FF comes out as -5.
std::int32_t int32At(const Bytes& bytes, std::size_t at) {
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The counterpart of int32At: 470 (0x1D6) is stored as D6 01 00 00. It overwrites in place and
// never grows the vector.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// An empty slot gives 0 instead of being skipped, so an id's place in the list is its slot number.
std::vector<int> artsIds(const tesk::PlayerCharacter& heroine) {
    std::vector<int> ids;
    for (int slot = 0; slot < tesk::PlayerCharacter::artsSlotCount; ++slot) {
        const auto info = heroine.getArts(slot);
        ids.push_back(info ? info->getId() : 0);
    }
    return ids;
}

class GameSceneSaveTest : public ::testing::Test {
protected:
    // Cleared before as well as after, so a save left by an interrupted run can't be loaded in
    // place of a new game.
    void SetUp() override { removeSaves(); }
    void TearDown() override { removeSaves(); }

    static void removeSaves() {
        tesk::test::GameWorld::instance();
        std::error_code error;
        // A missing folder is no error here, and the error_code form doesn't throw. It also
        // removes a plain file named "save", which FailedSaveKeepsTheGameRunning leaves behind.
        fs::remove_all("save", error);
    }
    // A file that can't be opened gives an empty vector, which the size checks then catch.
    static Bytes slotBytes(const char* name = "save/save1.dat") {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole file. The stream closes on return, so a harness built afterwards finds
    // all the bytes on disk.
    static void writeSlot(const Bytes& bytes, const char* name = "save/save1.dat") {
        fs::create_directories("save");
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A new game's save, made by the game.
    static Bytes newGameSave() {
        SceneHarness harness;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(harness.scene().saveGame());
        return slotBytes();
    }
};

TEST_F(GameSceneSaveTest, NewGameSaveIsGolden) {
    const std::uint64_t before = tesk::localFileTimeNow();
    const Bytes file = newGameSave();
    const std::uint64_t after = tesk::localFileTimeNow();
    ASSERT_EQ(file.size(), 412u);

    // Bytes 0 to 7 hold the time of saving and the art levels start at 16, four bytes each. Sera's
    // block starts at 299 and takes six arts and eight pieces of equipment, 14 * 4 = 56 bytes, so
    // Saki's starts at 355 and ends at 411, the last byte, which holds the progress flags.
    Bytes expected(412, 0);
    for (std::size_t position : {5u, 6u, 17u, 32u, 35u, 38u, 41u, 50u}) { // 10 60 210 470 1010 1030 1210 1460
        // Positions count from 1: art 10 is at position 5, so its level is at 16 + 4 * 4 = 32.
        put32(expected, 16 + 4 * (position - 1), 1);
    }
    expected[232] = 0x03; // items 2 and 3
    // Six art slots, with 0 for an empty one, then the first piece of equipment. The other seven
    // pieces stay 0.
    const std::uint32_t sera[] = {0, 0, 60, 470, 10, 210, 2};
    const std::uint32_t saki[] = {0, 0, 1030, 1460, 1010, 1210, 3};
    for (std::size_t i = 0; i < 7; ++i) {
        put32(expected, 299 + 4 * i, sera[i]);
        put32(expected, 355 + 4 * i, saki[i]);
    }
    // The time differs from run to run, so it is left out here and checked below against the clock
    // read before and after the save.
    EXPECT_EQ(Bytes(file.begin() + 8, file.end()), Bytes(expected.begin() + 8, expected.end()));
    // The low half comes first. Each half is made unsigned before it is widened, or a set top bit
    // in the low half would fill the high half with ones.
    const std::uint64_t savedAt = static_cast<std::uint32_t>(int32At(file, 0)) |
                                  std::uint64_t{static_cast<std::uint32_t>(int32At(file, 4))} << 32;
    EXPECT_GE(savedAt, before);
    EXPECT_LE(savedAt, after);
}

TEST_F(GameSceneSaveTest, ChangedSceneLoadsBackEqual) {
    std::vector<int> levels;
    tesk::Inventory inventory;
    {
        // This harness is gone before the second one loads the file, so the levels and the
        // inventory are copied out of the scene first.
        SceneHarness harness;
        tesk::GameScene& scene = harness.scene();
        scene.playFrames = 216000 * 2 + 7;
        scene.mana = 98765;
        scene.artsTable().find(90)->level = 2;
        scene.artsTable().find(1510)->level = 3;
        // Art 10 drops to level 0 but stays in Sera's fifth slot, and must come back there after
        // loading.
        scene.artsTable().find(10)->level = 0;
        for (int id : {9, 21, 21, 21, 35, 38}) {
            scene.inventory.add(id);
        }
        scene.getSera()->equipment[7] = 9;
        scene.getSera()->setArts(0, scene.artsTable().getInfo(100010));
        scene.getSaki()->setArts(1, scene.artsTable().getInfo(1270));
        scene.getSaki()->setArts(4, {});
        scene.progressFlags = 0b1011;
        ASSERT_TRUE(scene.saveGame());
        for (const auto& entry : scene.artsTable()) {
            levels.push_back(entry.level);
        }
        inventory = scene.inventory;
    }
    const Bytes first = slotBytes();

    SceneHarness loaded;
    tesk::GameScene& scene = loaded.scene();
    // A new game starts on stage 101, so 0 shows that the file was really loaded.
    EXPECT_EQ(scene.stageId, 0);
    EXPECT_EQ(scene.activeLayer, 0);
    EXPECT_EQ(scene.playFrames, 216000 * 2 + 7);
    EXPECT_EQ(scene.mana, 98765);
    std::vector<int> loadedLevels;
    for (const auto& entry : scene.artsTable()) {
        loadedLevels.push_back(entry.level);
    }
    EXPECT_EQ(loadedLevels, levels);
    EXPECT_EQ(scene.inventory, inventory);
    EXPECT_EQ(artsIds(*scene.getSera()), (std::vector<int>{100010, 0, 60, 470, 10, 210}));
    EXPECT_EQ(artsIds(*scene.getSaki()), (std::vector<int>{0, 1270, 1030, 1460, 0, 1210}));
    EXPECT_EQ(scene.getSera()->equipment, (std::array<std::int32_t, 8>{2, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(scene.getSaki()->equipment, (std::array<std::int32_t, 8>{3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scene.progressFlags, std::bitset<4>(0b1011));

    // Saving the loaded game again writes the same record.
    ASSERT_TRUE(scene.saveGame());
    const Bytes second = slotBytes();
    ASSERT_EQ(second.size(), 412u);
    EXPECT_EQ(Bytes(second.begin() + 8, second.end()), Bytes(first.begin() + 8, first.end()));
}

TEST_F(GameSceneSaveTest, EditedFileLoadsChecked) {
    Bytes file = newGameSave();
    put32(file, 16 + 4 * 4, 7);                           // art 10 at level 7
    // Stored as FB FF FF FF; a negative count must load as no items.
    put32(file, 234 + 4, static_cast<std::uint32_t>(-5)); // item 21
    put32(file, 299, 1270);                               // Saki's art in Sera's first slot
    put32(file, 299 + 24, 99);                            // Sera's first equipment
    // Only the low four bits are flags, so 0xFF loads as 0b1111.
    file[411] = 0xFF;
    writeSlot(file);

    SceneHarness harness;
    tesk::GameScene& scene = harness.scene();
    // Bad values inside a file of the right size don't make it damaged: it still loads, level 7 is
    // lowered to 3, and the other art and the unknown equipment are dropped.
    EXPECT_EQ(scene.stageId, 0);
    EXPECT_EQ(scene.artsTable().getLevel(10), 3);
    EXPECT_EQ(scene.inventory.count(21), 0);
    EXPECT_FALSE(scene.getSera()->getArts(0));
    EXPECT_EQ(scene.getSera()->equipment[0], 0);
    EXPECT_EQ(scene.progressFlags, std::bitset<4>(0b1111));
}

TEST_F(GameSceneSaveTest, DamagedFileStartsANewGameAndIsKeptOnce) {
    const Bytes valid = newGameSave();
    // An empty file, one too short even for the time, and one byte either side of the valid 412.
    // resize() cuts the first three and pads the last with 0xAB.
    for (std::size_t size : {0u, 7u, 411u, 413u}) {
        Bytes damaged = valid;
        damaged.resize(size, 0xAB);
        writeSlot(damaged);
        // Removes the copy from the previous size, so the check below can pass only with the one
        // made in this round.
        fs::remove("save/save1.dat.bad");
        SceneHarness harness;
        EXPECT_EQ(harness.scene().stageId, 101) << size;
        EXPECT_EQ(harness.scene().inventory.count(2), 1) << size;
        harness.scene().mana = 5;
        ASSERT_TRUE(harness.scene().saveGame()) << size;
        EXPECT_EQ(slotBytes("save/save1.dat.bad"), damaged) << size;
        EXPECT_EQ(slotBytes().size(), 412u) << size;
        // The slot now holds a good file, and saving over that must not replace the damaged copy
        // kept by the first save.
        ASSERT_TRUE(harness.scene().saveGame()) << size;
        EXPECT_EQ(slotBytes("save/save1.dat.bad"), damaged) << size;
    }
}

TEST_F(GameSceneSaveTest, FolderNamedLikeTheSlotIsANewGame) {
    fs::create_directories("save/save2.dat");
    tesk::test::SceneSetup setup;
    // Slots count from 0, so 1 is save2.dat, the name the folder has taken.
    setup.saveSlot = 1;
    SceneHarness harness(setup);
    EXPECT_EQ(harness.scene().stageId, 101);
    EXPECT_FALSE(harness.scene().saveGame());
    EXPECT_TRUE(fs::is_directory("save/save2.dat"));
}

TEST_F(GameSceneSaveTest, FailedSaveKeepsTheGameRunning) {
    // With a plain file in the folder's place, no save can be written. The temporary stream closes
    // at the end of this statement, before the harness starts.
    std::ofstream("save") << "not a folder";
    SceneHarness harness;
    harness.step(3);
    EXPECT_FALSE(harness.scene().saveGame());
    const int frames = harness.scene().playFrames;
    harness.step(3);
    EXPECT_EQ(harness.scene().playFrames, frames + 3);
    EXPECT_TRUE(fs::is_regular_file("save"));
}

} // namespace
