// AudioSource: plays clips on its game object. Play() starts the source's clip from the start;
// PlayOneShot() plays another clip over it without touching the clip, the time or the loop.
// Time runs in unscaled seconds: a sound that is not looping stops being "playing" once its
// length has passed, a looping one wraps its time. Pause freezes everything the source plays;
// disabling the source or its object stops it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// Which volume control a source answers to (the game's music and sound settings).
enum class AudioChannel { Effects, Music };

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops what the source's clip was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    AudioChannel Channel() const { return channel_; }
    void SetChannel(AudioChannel channel);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Refused (logged) while the source or its object is disabled, or without a clip.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    // True while the clip or a one-shot is sounding (false while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Position in the clip, in seconds; setting it while playing jumps there.
    double Time() const { return time_; }
    void SetTime(double seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        int voice;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double elapsed;
    };

    bool CanPlay(const char* operation) const;
    float EffectiveVolume(float scale) const;
    void RefreshVolumes();
    void StopClipVoice();
    // Moves time on by `seconds`; false once nothing is left playing.
    bool Advance(double seconds);

    std::shared_ptr<AudioClip> clip_;
    AudioChannel channel_ = AudioChannel::Effects;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;

    AudioSystem* system_ = nullptr;  // set while something plays
    int clipVoice_ = 0;              // 0: the clip is not playing
    double time_ = 0;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
