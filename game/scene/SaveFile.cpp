/*
 * Reads a save slot into one of three states and writes a slot by way of a replacement file.
 * readSaveSlot() loads the bytes and accepts them if decodeSaveRecord() does. writeSaveFile()
 * ensures the folder exists, uses readSaveSlot() to see whether the present file must be kept
 * aside, then writes and commits.
 */
#include "game/scene/SaveFile.h"

#include "platform/sys/Directory.h"
#include "platform/sys/File.h"
#include "platform/sys/FileReplacement.h"
#include "platform/sys/SystemError.h"
#include "platform/sys/Utf.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace tesk {
namespace {

// The bytes of a file that holds at most one record and a little more, to tell a longer file.
std::optional<std::vector<std::uint8_t>> readSmallFile(platform::FileHandle file) {
    // The spare byte exposes longer files: they come back as 413 bytes and fail the decoder's size
    // check, without being read whole.
    std::vector<std::uint8_t> bytes(saveFileSize + 1);
    std::uint32_t done = 0;
    if (!platform::readFile(file, bytes.data(), static_cast<std::uint32_t>(bytes.size()), done)) {
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

void reportFailure(std::u16string_view path, int error) {
    std::fprintf(stderr, "%s: セーブできませんでした (%s)\n", platform::toUtf8(path).c_str(),
                 platform::toUtf8(platform::errorText(error)).c_str());
}

// For "save/a.dat" this gives "save"; a path without a slash gives an empty string, and the caller
// then skips the folder step.
std::u16string folderOf(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? std::u16string{} : std::u16string(path.substr(0, slash));
}

bool writeAll(platform::FileReplacement& file, std::span<const std::uint8_t> bytes) {
    return file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

} // namespace

SaveSlotFile readSaveSlot(std::u16string_view path) {
    SaveSlotFile slot;
    const platform::FileHandle file = platform::openFileForReading(path);
    if (file == platform::noFile) {
        // errno still belongs to the failed open here, so nothing may be called between the two.
        // Other errors, such as a denied permission, count as Unreadable, so the next save does
        // not treat the slot as empty.
        slot.state = errno == ENOENT || errno == EISDIR || errno == ENOTDIR ? SaveSlotState::Free
                                                                            : SaveSlotState::Unreadable;
        return slot;
    }
    std::optional<std::vector<std::uint8_t>> bytes = readSmallFile(file);
    platform::closeFile(file);
    if (bytes) {
        slot.record = decodeSaveRecord(*bytes);
    }
    // Covers both a failed read, which leaves the record empty, and bytes the decoder refused.
    if (!slot.record) {
        slot.state = SaveSlotState::Unreadable;
        return slot;
    }
    slot.state = SaveSlotState::Saved;
    slot.bytes = std::move(*bytes);
    return slot;
}

bool writeSaveFile(std::u16string_view path, std::span<const std::uint8_t> bytes, const SaveWriter& writer) {
    const std::u16string folder = folderOf(path);
    // The second look at the folder accepts one that another process made between the first look
    // and the failed creation.
    if (!folder.empty() && !platform::isDirectory(folder) && !platform::createDirectory(folder) &&
        !platform::isDirectory(folder)) {
        reportFailure(path, errno);
        return false;
    }
    // Has to be asked before the commit, while the old file is still under its path.
    const bool keepOld = readSaveSlot(path).state == SaveSlotState::Unreadable;
    platform::FileReplacement file(path);
    // The commit is reached after a successful write alone, so a half-written file never takes the
    // old one's place.
    const bool written = (writer ? writer(file, bytes) : writeAll(file, bytes)) &&
                         file.commit(keepOld ? std::u16string(path) + u".bad" : std::u16string{});
    if (!written) {
        // A writer can fail without the file having recorded an error; EIO then stands in, so the
        // message does not report error 0.
        reportFailure(path, file.error() != 0 ? file.error() : EIO);
    }
    return written;
}

} // namespace tesk
