// Slot files on the disk: what counts as free, saved or unreadable, and a replacement that never
// costs the old save: read-only folders, writes that fail part-way, symbolic links, and a process
// killed at random points while saving.
#include "game/scene/SaveFile.h"
#include "platform/sys/FileReplacement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tesk::SaveSlotState;
using Bytes = std::vector<std::uint8_t>;

// A fixed time makes recordBytes give the same bytes for the same frame count, so whole files can
// be compared with a freshly built record.
constexpr std::uint64_t savedAt = 131470023300000000ull;

Bytes recordBytes(std::int32_t playFrames) {
    tesk::SaveRecord record;
    record.fileTime = savedAt;
    record.playFrames = playFrames;
    const tesk::SaveFileBytes bytes = tesk::encodeSaveRecord(record);
    return {bytes.begin(), bytes.end()};
}

// A file that cannot be opened gives an empty result, not an error, so comparing with non-empty
// bytes also proves that the file exists.
Bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Files of the folder other than the named ones: temporary files left behind.
std::vector<std::string> strayFiles(const fs::path& folder, std::initializer_list<std::string> known) {
    // Looks at one level and reports directories as well as files, in no particular order; callers
    // expecting several names must sort them.
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            stray.push_back(name);
        }
    }
    return stray;
}

class SaveFileTest : public ::testing::Test {
protected:
    // The fixture does not create this folder. A test either makes it or leaves that to
    // writeSaveFile.
    fs::path folder() const { return fs::path(dir_.path()) / "save"; }
    fs::path slot() const { return folder() / "save1.dat"; }
    std::u16string slotName() const { return slot().u16string(); }

    vx::test::TempDir dir_;
};

TEST_F(SaveFileTest, SlotStates) {
    EXPECT_EQ(tesk::readSaveSlot(slotName()).state, SaveSlotState::Free);
    // This also creates the save folder above it, which the writes below need; the remove
    // afterwards takes away only the inner one.
    fs::create_directories(slot()); // a folder named like the slot
    EXPECT_EQ(tesk::readSaveSlot(slotName()).state, SaveSlotState::Free);
    fs::remove(slot());

    // A record is exactly 412 bytes, so the sizes include one byte too few and one too many.
    // Growing to 413 appends a zero byte to an otherwise good record.
    for (std::size_t size : {0u, 7u, 411u, 413u}) {
        Bytes bytes = recordBytes(60);
        bytes.resize(size);
        writeBytes(slot(), bytes);
        const tesk::SaveSlotFile file = tesk::readSaveSlot(slotName());
        EXPECT_EQ(file.state, SaveSlotState::Unreadable) << size;
        EXPECT_FALSE(file.record) << size;
    }

    writeBytes(slot(), recordBytes(60));
    const tesk::SaveSlotFile saved = tesk::readSaveSlot(slotName());
    // Asserted, not merely expected, because the record is dereferenced below.
    ASSERT_EQ(saved.state, SaveSlotState::Saved);
    EXPECT_EQ(saved.bytes, recordBytes(60));
    EXPECT_EQ(saved.record->playFrames, 60);
}

TEST_F(SaveFileTest, MakesTheFolderAndReplacesWhole) {
    // The folder does not exist yet, so this first save has to create it; the second one then
    // replaces an existing file.
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(2)));
    EXPECT_EQ(fileBytes(slot()), recordBytes(2));
    EXPECT_EQ(strayFiles(folder(), {"save1.dat"}), std::vector<std::string>{});
    // The finished file must have mode 0644, whatever mode a temporary had while it was being
    // written.
    EXPECT_EQ(fs::status(slot()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(SaveFileTest, UnreadableFileIsKeptAsideOnce) {
    fs::create_directories(folder());
    // Seven bytes cannot be a record, so the slot counts as unreadable and the save must put these
    // bytes aside before replacing them.
    const Bytes damaged = {1, 2, 3, 4, 5, 6, 7};
    writeBytes(slot(), damaged);
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    const fs::path bad = folder() / "save1.dat.bad";
    EXPECT_EQ(fileBytes(bad), damaged);
    EXPECT_EQ(fileBytes(slot()), recordBytes(1));

    // Later saves replace a readable file and leave the kept one alone.
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(2)));
    EXPECT_EQ(fileBytes(bad), damaged);
    EXPECT_EQ(strayFiles(folder(), {"save1.dat", "save1.dat.bad"}), std::vector<std::string>{});
}

TEST_F(SaveFileTest, SymbolicLinkIsWrittenWhereItPoints) {
    fs::create_directories(folder());
    const fs::path elsewhere = fs::path(dir_.path()) / "real.dat";
    writeBytes(elsewhere, recordBytes(1));
    // A relative target is resolved from the link's own folder, so this leads from save/ up to
    // real.dat beside it.
    fs::create_symlink("../real.dat", slot());
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(2)));
    // Renaming a new file over the slot's path would turn the link into a plain file and leave the
    // target old; both checks together rule that out.
    EXPECT_TRUE(fs::is_symlink(slot()));
    EXPECT_EQ(fileBytes(elsewhere), recordBytes(2));
}

TEST_F(SaveFileTest, FailedWritesLeaveTheOldFile) {
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    // The points run from nothing written to the whole record. At 412 every byte is written and
    // the writer still reports failure, so the result it returns must decide, not the amount
    // written.
    for (std::size_t failAfter : {0u, 1u, 8u, 200u, 411u, 412u}) {
        const tesk::SaveWriter failing = [&](platform::FileReplacement& file,
                                             std::span<const std::uint8_t> bytes) {
            const std::size_t part = std::min(failAfter, bytes.size());
            // The trailing false makes the writer fail in every case, even when the full length
            // went through.
            return file.write(bytes.data(), static_cast<std::uint32_t>(part)) && part == bytes.size() &&
                   false;
        };
        EXPECT_FALSE(tesk::writeSaveFile(slotName(), recordBytes(2), failing)) << failAfter;
        EXPECT_EQ(fileBytes(slot()), recordBytes(1)) << failAfter;
        EXPECT_EQ(strayFiles(folder(), {"save1.dat"}), std::vector<std::string>{}) << failAfter;
    }
}

TEST_F(SaveFileTest, FolderInTheWayFails) {
    writeBytes(folder(), {'x'}); // a plain file named like the folder
    EXPECT_FALSE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    EXPECT_EQ(fileBytes(folder()), Bytes{'x'});
}

// Root writes into read-only folders, so the attempt runs in a child without privileges then.
TEST_F(SaveFileTest, ReadOnlyFolderLeavesTheOldFile) {
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    // The parent is opened to mode 0755 so that a child without privileges can still reach the
    // save folder. Otherwise the save would fail for the wrong reason.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user, since after setuid the process would no longer
        // have the right to change it. Exit code 2 means that dropping failed, 1 that the save
        // went through and 0 that it was refused as expected.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        _exit(tesk::writeSaveFile(slotName(), recordBytes(2)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write access comes back before the next assertions, which may leave the test early, so that
    // the temporary folder can still be removed.
    fs::permissions(folder(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save into a read-only folder must fail";
    EXPECT_EQ(fileBytes(slot()), recordBytes(1));
}

TEST_F(SaveFileTest, KilledWhileSavingLeavesALoadableSlot) {
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    // The fixed seed repeats the same delays on each run, though where the kill lands still
    // depends on scheduling.
    std::mt19937 random(20261219);
    for (int run = 0; run < 40; ++run) {
        const pid_t child = fork();
        if (child == 0) {
            // The child saves without end and never returns into the test; only the signal stops
            // it.
            for (std::int32_t frames = 2;; ++frames) {
                tesk::writeSaveFile(slotName(), recordBytes(frames));
            }
        }
        // With up to 3 ms the kill may come before the first save, in the middle of one or between
        // two. The record saved before the loop makes sure there is a good slot even in the first
        // case.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<>(0, 3000)(random)));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it below
        // ensures that no writer is still active when the slot is read.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const tesk::SaveSlotFile file = tesk::readSaveSlot(slotName());
        ASSERT_EQ(file.state, SaveSlotState::Saved) << "run " << run;
        EXPECT_EQ(fs::file_size(slot()), 412u);
    }
}

// What a writer killed mid-write leaves goes with the next save of that slot once it is a minute old;
// a temporary that a live writer holds locked, or that is not this slot's, stays.
TEST_F(SaveFileTest, NextSaveRemovesTheTemporariesOfKilledWriters) {
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(1)));
    const pid_t child = fork();
    if (child == 0) {
        // Stops the process after 8 bytes, inside the save, so the temporary stays behind
        // unfinished and its lock ends with the process.
        const tesk::SaveWriter dying = [](platform::FileReplacement& file,
                                          std::span<const std::uint8_t> bytes) {
            file.write(bytes.data(), 8);
            _exit(0);
            return false;
        };
        tesk::writeSaveFile(slotName(), recordBytes(2), dying);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::vector<std::string> left = strayFiles(folder(), {"save1.dat"});
    ASSERT_EQ(left.size(), 1u);

    // Still young: it might be a live writer's between its creation and its lock.
    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(3)));
    EXPECT_EQ(strayFiles(folder(), {"save1.dat"}), left);

    // Each name escapes removal for one reason: it belongs to another slot, its suffix has three,
    // five or seven characters instead of six, a lock is held on it, or it is a directory.
    const std::vector<std::string> kept = {"save2.dat.Ab12Cd",  "save1.dat.bad",    "save1.dat.Ab12C",
                                           "save1.dat.Ab12Cde", "save1.dat.Locked", "save1.dat.Folder"};
    for (const std::string& name : kept) {
        if (name.ends_with("Folder")) {
            fs::create_directory(folder() / name);
        } else {
            writeBytes(folder() / name, {'x'});
        }
    }
    // flock belongs to this opening of the file, so it also blocks a lock attempted through
    // another descriptor of the same process. It must stay open until the save below is done.
    const int locked = ::open((folder() / "save1.dat.Locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    // Two minutes is past the one-minute limit, so age protects none of the names and each has to
    // survive by its own reason. The times are set after the files are written, because writing
    // would renew them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const std::string& name : kept) {
        fs::last_write_time(folder() / name, old);
    }
    // The killed writer's temporary survived the previous save only by being young; once aged, it
    // must go with the next one.
    fs::last_write_time(folder() / left[0], old);

    ASSERT_TRUE(tesk::writeSaveFile(slotName(), recordBytes(4)));
    ::close(locked);
    std::vector<std::string> stray = strayFiles(folder(), {"save1.dat"});
    std::sort(stray.begin(), stray.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    // The lists match only if every kept name is still there and the killed writer's temporary is
    // gone.
    EXPECT_EQ(stray, expected);
    EXPECT_EQ(fileBytes(slot()), recordBytes(4));
}

} // namespace
