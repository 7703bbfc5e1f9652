#pragma once
// The sound manager's rules over any player type: one music player with a fade-out, a pool of
// effect players reused once they have finished, and voice channels where a new voice replaces the
// old one only by priority. SoundManager runs them over SoundPlayer; tests run them over fakes.
// Main thread only.
#include "engine/core/MakeShared.h"
#include "engine/core/SharedPtr.h"
#include "engine/game/FrameListener.h"
#include "engine/game/SoundDecoder.h"
#include "engine/game/SoundPlayer.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace vx::game {

template <class Player>
class BasicSoundManager : public FrameListener, boost::noncopyable {
public:
    using PlayerPtr = SharedPtr<Player>;

    // Frames of the music fade-out, and frames between two passes that recycle effect players.
    static constexpr std::int32_t fadeOutFrames = 60;
    static constexpr std::int32_t sweepFrames = 60;

    explicit BasicSoundManager(SoundDevicePtr device) : device_(std::move(device)) { resetBgmPlayer(); }

    // Voice players first, then the effect players, the music player and the device.
    ~BasicSoundManager() {
        voicePlayers_.clear();
        voicePriorities_.clear();
        voiceChannelVolumes.clear();
        idleSePlayers_.clear();
        activeSePlayers_.clear();
        bgmPlayer_.reset();
        device_.reset();
    }

    // A new music player at full volume, centred.
    void resetBgmPlayer() {
        bgmPlayer_.reset();
        bgmPlayer_.emplace(device_, 1.0f, 0.0f);
    }

    // Restarts the music from the start of decoder and cancels a fade. An empty decoder only cuts a
    // running fade short, leaving the music stopped.
    void playBGM(const SoundDecoderPtr& decoder) {
        if (decoder) {
            bgmPlayer_->stop();
            bgmPlayer_->setVolume(bgmVolume_);
            bgmPlayer_->setDecoder(decoder);
            bgmPlayer_->play();
            fadeFrames = 0;
        } else if (fadeFrames > 0) {
            bgmPlayer_->stop();
            bgmPlayer_->setVolume(bgmVolume_);
            fadeFrames = 0;
        } else {
            bgmPlayer_->getState();
        }
    }

    void fadeOutBGM() {
        if (bgmPlayer_->getState() == SoundPlayer::playing) {
            fadeFrames = fadeOutFrames;
        }
    }

    // During a fade the player keeps its fading volume; the next steps and the end use the new one.
    void setBgmVolume(float volume) {
        bgmVolume_ = volume;
        if (fadeFrames == 0) {
            bgmPlayer_->setVolume(volume);
        }
    }
    float bgmVolume() const { return bgmVolume_; }
    Player& bgmPlayer() { return *bgmPlayer_; }

    // Plays an effect once on a finished player or a new one; the caller may keep the player to
    // stop the effect early.
    PlayerPtr playSE(const SoundDecoderPtr& decoder, float volume, float pan) {
        PlayerPtr player;
        if (idleSePlayers_.empty()) {
            player = makeShared<Player>(device_, decoder, seVolume * volume, pan);
        } else {
            player = std::move(idleSePlayers_.front());
            idleSePlayers_.pop_front();
            player->setVolume(seVolume * volume);
            player->setPan(pan);
            player->setDecoder(decoder);
        }
        player->play();
        activeSePlayers_.push_back(player);
        return player;
    }

    // Makes the channel's player (volume 1, priority 0) unless it has one; a negative channel is
    // refused.
    void prepareVoiceChannel(int channel) {
        if (channel < 0) {
            return;
        }
        const auto index = static_cast<std::size_t>(channel);
        if (index >= voicePlayers_.size()) {
            voicePlayers_.resize(index + 1);
            voiceChannelVolumes.resize(index + 1, 0.0f);
            voicePriorities_.resize(index + 1, 0);
        }
        if (!voicePlayers_[index]) {
            voicePlayers_[index] = makeShared<Player>(device_);
            voiceChannelVolumes[index] = 1.0f;
            voicePriorities_[index] = 0;
        }
    }

    // Plays a voice unless the channel still plays one of higher priority, or of equal priority
    // and replaceEqual is false.
    void playVoice(int channel, const SoundDecoderPtr& decoder, int priority, bool replaceEqual, float volume,
                   float pan) {
        prepareVoiceChannel(channel);
        if (channel < 0) {
            return;
        }
        const auto index = static_cast<std::size_t>(channel);
        Player& player = *voicePlayers_[index];
        const int current = voicePriorities_[index];
        const bool outranked = current > priority || (current == priority && !replaceEqual);
        if (outranked && player.getState() == SoundPlayer::playing) {
            return;
        }
        voicePriorities_[index] = priority;
        player.stop();
        player.setVolume(voiceChannelVolumes[index] * voiceVolume * volume);
        player.setPan(pan);
        player.setDecoder(decoder);
        player.play();
    }

    // Once per main-loop pass: a step of the music fade, and every sweepFrames passes the effect
    // players that are done go back to the pool.
    void onFrame() override {
        stepFade();
        if (++sweepCounter_ >= sweepFrames) {
            sweepCounter_ = 0;
            recycleSePlayers();
        }
    }

    // Effect and voice volumes apply to what starts afterwards; channel volumes are indexed by the
    // prepared channels.
    float seVolume = 1.0f;
    float voiceVolume = 1.0f;
    std::vector<float> voiceChannelVolumes;
    // Frames left of the music fade-out; 0 when none runs.
    std::int32_t fadeFrames = 0;

private:
    void stepFade() {
        if (fadeFrames <= 0) {
            return;
        }
        if (--fadeFrames == 0) {
            bgmPlayer_->stop();
            bgmPlayer_->setVolume(bgmVolume_);
        } else {
            bgmPlayer_->setVolume(static_cast<float>(fadeFrames) * bgmVolume_ * fadeStep);
        }
    }

    // A player whose source failed (state noSource) is recycled too, or it would keep its thread
    // for good; one that a caller still holds stays, so the caller cannot stop a later effect.
    void recycleSePlayers() {
        for (auto it = activeSePlayers_.begin(); it != activeSePlayers_.end();) {
            if (heldByManagerOnly(*it) && (*it)->getState() != SoundPlayer::playing) {
                idleSePlayers_.splice(idleSePlayers_.end(), activeSePlayers_, it++);
            } else {
                ++it;
            }
        }
    }

    static bool heldByManagerOnly(const PlayerPtr& player) { return player.counter()->useCount() == 1; }

    static constexpr float fadeStep = 0.016666668f;

    SoundDevicePtr device_;
    std::optional<Player> bgmPlayer_;
    std::list<PlayerPtr> activeSePlayers_;
    std::list<PlayerPtr> idleSePlayers_;
    std::vector<PlayerPtr> voicePlayers_;
    std::vector<std::int32_t> voicePriorities_;
    float bgmVolume_ = 1.0f;
    std::int32_t sweepCounter_ = 0;
};

} // namespace vx::game
