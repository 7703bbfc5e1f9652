/*
 * Sends a voice line either to an installed output or to the sound manager. The choice is made
 * anew on each call from one global pointer, which is not owned here.
 */
#include "game/player/VoiceOutput.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/SoundManager.h"

namespace tesk {

namespace {
VoiceOutput* installedOutput = nullptr;
} // namespace

void setVoiceOutput(VoiceOutput* output) {
    installedOutput = output;
}

void playVoiceLine(std::int32_t channel, const vx::WString& path, std::int32_t priority, bool replaceEqual,
                   float volume, float pan) {
    // Returning here means no archive stream or decoder is created while an output is installed,
    // so the path need not exist.
    if (installedOutput != nullptr) {
        installedOutput->playVoice(channel, path, priority, replaceEqual, volume, pan);
        return;
    }
    vx::SharedPtr<vx::InStream, 1> stream = vx::makeShared<vx::ArcInStream, 1>(path);
    // The stream is handed over to the decoder and must not be used afterwards.
    auto decoder = vx::makeShared<vx::game::OggDecoder, 1>(std::move(stream), vx::game::OggDecoder::noLoop);
    vx::game::SoundManager::instance().playVoice(channel, decoder, priority, replaceEqual, volume, pan);
}

} // namespace tesk
