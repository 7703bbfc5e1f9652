// The scene's save file: the state gathered into a record and written whole, and a checked record
// spread back over the scene.
#include "game/scene/GameScene.h"

#include "game/player/ArtsTable.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/FileTime.h"
#include "game/scene/SaveFile.h"
#include "game/scene/SaveRecord.h"

#include "platform/sys/Utf.h"

#include <cassert>
#include <cstdio>

namespace tesk {
namespace {

// Passes a heroine's own saved bytes through the block decoder. The fixed-size view needs at least
// HeroineSaveBlock::size bytes, which the assert checks first.
HeroineSaveBlock blockOf(const PlayerCharacter& heroine) {
    PlayerCharacter::SaveBytes bytes;
    heroine.save(bytes);
    assert(bytes.size() == HeroineSaveBlock::size);
    return decodeHeroineBlock(std::span(bytes).first<HeroineSaveBlock::size>());
}

SaveRecord recordOf(GameScene& scene) {
    SaveRecord record;
    record.fileTime = localFileTimeNow();
    record.playFrames = scene.playFrames;
    record.mana = scene.mana;
    std::size_t index = 0;
    // Levels are stored by position in the table, and loadGame walks it in the same order, so
    // reordering the entries would give old saves the wrong levels.
    for (const ArtsTable::Entry& entry : scene.artsTable()) {
        record.levels[index++] = entry.level;
    }
    record.inventory = scene.inventory;
    record.sera = blockOf(*scene.getSera());
    record.saki = blockOf(*scene.getSaki());
    // The four flags fit in the low bits of one byte, giving values 0 to 15.
    record.progressFlags = static_cast<std::uint8_t>(scene.progressFlags.to_ulong());
    return record;
}

} // namespace

bool GameScene::saveGame() {
    // The record is encoded in full before the file is written.
    const SaveFileBytes bytes = encodeSaveRecord(recordOf(*this));
    return writeSaveFile(savePath, bytes);
}

std::optional<GameScene::SaveBytes> GameScene::readSaveFile() const {
    SaveSlotFile slot = readSaveSlot(savePath);
    // Only an unreadable file is reported. Any other state that is not Saved gives an empty result
    // silently.
    if (slot.state == SaveSlotState::Unreadable) {
        std::fprintf(stderr, "%s: セーブデータを読み込めません。新しく始めます\n",
                     platform::toUtf8(savePath).c_str());
    }
    if (slot.state != SaveSlotState::Saved) {
        return std::nullopt;
    }
    // The explicit move is needed because a member of a local is not moved implicitly on return.
    return std::move(slot.bytes);
}

void GameScene::loadGame(const SaveBytes& bytes) {
    const std::optional<SaveRecord> record = decodeSaveRecord(bytes);
    assert(record && "loadGame takes the bytes readSaveFile accepted");
    // Where asserts are compiled out, a rejected record leaves the scene untouched, as nothing has
    // been assigned yet.
    if (!record) {
        return;
    }
    playFrames = record->playFrames;
    mana = record->mana;
    std::size_t index = 0;
    for (ArtsTable::Entry& entry : artsTable()) {
        entry.level = record->levels[index++];
    }
    inventory = record->inventory;
    // The heroines read the checked values, never the file's own.
    const SaveFileBytes checked = encodeSaveRecord(*record);
    // The spans point into the local buffer and are valid only during these calls.
    sera_->load(std::span(checked).subspan<saveOffset::sera, HeroineSaveBlock::size>());
    saki_->load(std::span(checked).subspan<saveOffset::saki, HeroineSaveBlock::size>());
    // The bitset keeps the low four bits, so a stored 0x1F would become 0x0F.
    progressFlags = std::bitset<4>(record->progressFlags);
}

} // namespace tesk
