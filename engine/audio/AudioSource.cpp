/*
 * Turns calls on a source into numbered backend voices and keeps the clock that decides when they
 * end. Play and PlayOneShot take a voice from the AudioSystem, start it on the backend and
 * register the source with Track. The system then calls Advance once a frame and drops the source
 * when that returns false. Setters called before the first play just store their values, because
 * system_ is still null then.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
// Frame deltas are floats; a sound whose end falls within this of the clock has ended.
constexpr double kEndSlack = 1e-6;
}  // namespace

// Copies the settings alone. Voices, time, pause and one-shots keep their defaults, so the copy is
// silent until played and never controls a voice of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      channel_(other.channel_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_) {}

// The system holds weak references, so a source going away needs no goodbye.
AudioSource::~AudioSource() = default;

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string(operation) + " on '" + (gameObject() ? gameObject()->Name() : std::string("?")) +
                 "' ignored: the audio source is disabled");
    return false;
}

float AudioSource::EffectiveVolume(float scale) const {
    if (mute_ || !system_ || system_->ChannelMuted(channel_)) return 0.0f;
    // The clamp comes before the channel factor, so a large scale can lift a quiet source but not
    // past its channel's volume. With volume 0.5, scale 3 and channel 0.8 the product 1.5 becomes
    // 1, and the result is 0.8.
    return Mathf::Clamp01(volume_ * scale) * system_->ChannelVolume(channel_);
}

void AudioSource::RefreshVolumes() {
    if (!system_) return;
    if (clipVoice_) system_->Backend().SetVolume(clipVoice_, EffectiveVolume(1.0f));
    for (const OneShot& shot : oneShots_) system_->Backend().SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it. For a different one the voice is stopped
    // and the time cleared, since the position belonged to the old clip; one-shots play on.
    if (clip == clip_) return;
    StopClipVoice();
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetChannel(AudioChannel channel) {
    channel_ = channel;
    RefreshVolumes();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    // Backends take the loop with the start; restart where we are so the sound agrees.
    if (clipVoice_ && system_) {
        system_->Backend().Stop(clipVoice_);
        system_->Backend().Start(clipVoice_, *clip_, time_, EffectiveVolume(1.0f), loop_);
        // Start carries no paused state, so a paused source has to send its pause again after the
        // restart.
        if (paused_) system_->Backend().SetPaused(clipVoice_, true);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    RefreshVolumes();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
    RefreshVolumes();
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Log::Warning("Play on '" + gameObject()->Name() + "' ignored: the audio source has no clip");
        return;
    }
    AudioSystem* system = AudioSystem::Get();
    if (!system) return;
    // Ends the voice of an earlier Play, so that a source has at most one clip voice however often
    // Play is called.
    StopClipVoice();
    system_ = system;
    if (paused_) {
        // Play starts afresh; the one-shots waiting on the pause go on with it.
        paused_ = false;
        for (const OneShot& shot : oneShots_) system_->Backend().SetPaused(shot.voice, false);
    }
    time_ = 0;
    clipVoice_ = system_->NewVoice();
    system_->Backend().Start(clipVoice_, *clip_, 0.0, EffectiveVolume(1.0f), loop_);
    system_->Track(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("PlayOneShot on '" + gameObject()->Name() + "' ignored: no clip given");
        return;
    }
    AudioSystem* system = AudioSystem::Get();
    if (!system) return;
    system_ = system;
    OneShot shot{system_->NewVoice(), std::move(clip), std::max(volumeScale, 0.0f), 0.0};
    system_->Backend().Start(shot.voice, *shot.clip, 0.0, EffectiveVolume(shot.volumeScale), false);
    // A one-shot added during a pause is held with the others; its elapsed time stays 0 until the
    // pause ends.
    if (paused_) system_->Backend().SetPaused(shot.voice, true);
    oneShots_.push_back(std::move(shot));
    system_->Track(this);
}

void AudioSource::Pause() {
    if (paused_ || !IsPlaying()) return;
    paused_ = true;
    if (clipVoice_) system_->Backend().SetPaused(clipVoice_, true);
    for (const OneShot& shot : oneShots_) system_->Backend().SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!system_) return;
    if (clipVoice_) system_->Backend().SetPaused(clipVoice_, false);
    for (const OneShot& shot : oneShots_) system_->Backend().SetPaused(shot.voice, false);
}

void AudioSource::StopClipVoice() {
    if (clipVoice_ && system_) system_->Backend().Stop(clipVoice_);
    clipVoice_ = 0;
}

void AudioSource::Stop() {
    StopClipVoice();
    if (system_)
        for (const OneShot& shot : oneShots_) system_->Backend().Stop(shot.voice);
    oneShots_.clear();
    time_ = 0;
    paused_ = false;
    // This changes the system's list of playing sources, so code that walks that list while
    // calling Stop has to work on a separate list.
    if (system_) system_->Untrack(this);
}

bool AudioSource::IsPlaying() const { return !paused_ && (clipVoice_ != 0 || !oneShots_.empty()); }

void AudioSource::SetTime(double seconds) {
    double length = clip_ ? clip_->Length() : 0.0;
    // Without a clip the position is 0. On a 3 second clip a request for 5 gives 3, and the next
    // unpaused Advance then ends or wraps the sound.
    time_ = std::clamp(seconds, 0.0, length);
    if (clipVoice_ && system_) {
        system_->Backend().Stop(clipVoice_);
        system_->Backend().Start(clipVoice_, *clip_, time_, EffectiveVolume(1.0f), loop_);
        if (paused_) system_->Backend().SetPaused(clipVoice_, true);
    }
}

bool AudioSource::Advance(double seconds) {
    if (!paused_) {
        if (clipVoice_) {
            double length = clip_ ? clip_->Length() : 0.0;
            time_ += seconds;
            if (time_ >= length - kEndSlack) {
                if (loop_ && length > 0) {
                    // Keeps the overshoot so the loop stays in step: at length 2, a time of 2.15
                    // becomes 0.15. A time just short of the end, within the slack, passes fmod
                    // unchanged and is set to 0 below.
                    time_ = std::fmod(time_, length);
                    if (time_ >= length - kEndSlack) time_ = 0;
                } else {
                    StopClipVoice();
                    time_ = 0;
                }
            }
        }
        for (OneShot& shot : oneShots_) shot.elapsed += seconds;
        // Stops each finished voice on the backend before its entry goes. The clip pointer held by
        // the entry keeps the length readable until then, even if the clip's name was registered
        // anew.
        std::erase_if(oneShots_, [this](const OneShot& shot) {
            if (shot.elapsed < shot.clip->Length() - kEndSlack) return false;
            system_->Backend().Stop(shot.voice);
            return true;
        });
    }
    // A paused source still has its voices and returns true here, so it stays tracked and can
    // resume.
    return clipVoice_ != 0 || !oneShots_.empty();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
