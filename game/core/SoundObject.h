// SoundObject: one pooled audio source of the sound manager, on a node "sound_obj" of its own
// under the kept root node. It plays one clip at a time: a looped clip (music) until stopped, or a
// one-time clip that frees the object on the first tick after the clip's length has elapsed. A
// repeat guard tells the manager when the same clip may start again beside it. Volumes are capped
// by the volume asked for and can fade in or out over 0.5 s.
//
// Stopping or freeing the object ends its fade without running the fade's done action, so a fade
// never outlives its clip and cannot stop or re-volume the next clip played on this object.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundMgr;

class SoundObject {
public:
    static constexpr float FadeDuration = 0.5f;

    // Sets the parent node of every sound node and keeps it across scene loads.
    static void Init(engine::GameObject* root);

    // Without a root (Init not called) the object is made without a source and plays nothing.
    explicit SoundObject(SoundMgr* owner);
    ~SoundObject();
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    // A negative guard blocks the same clip until this one ends.
    void Play(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard);
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard);
    void PlayFadeIn(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard);
    void Stop();
    // Frees the object: not in use, no clip, node inactive.
    void Reset();
    void Pause(bool pause);
    // Only while in use.
    void SetMute(bool mute);
    void SetVolumeCap(float volume);
    void SetVolume(float volume);

    // Completes the running fade first (its level jumps to its end and its done action runs).
    void Fade(bool fadeIn, std::function<void()> done = {});
    void FadeOutAndStop();
    void KillFade();

    bool IsGuardPassed() const { return guard_ >= 0 && elapsed_ >= guard_; }
    std::shared_ptr<engine::AudioClip> GetClip() const;
    // Per frame, from the manager, while in use.
    void Tick();

    bool InUse() const { return inUse_; }
    bool Loop() const { return loop_; }
    float VolumeCap() const { return volumeCap_; }
    bool IsFading() const { return fade_ != nullptr; }
    engine::AudioSource* Source() const { return source_.Get(); }

private:
    struct FadeState {
        float level = 0;
        std::function<void()> done;
    };

    void Start(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard, bool oneShot);
    // Ends the fade without its end value or done action.
    void DropFade();

    static inline engine::WeakRef<engine::GameObject> root_;

    SoundMgr* owner_;
    engine::WeakRef<engine::AudioSource> source_;
    bool loop_ = false;
    bool inUse_ = false;
    float volumeCap_ = 1;
    float clipLength_ = 0;
    float elapsed_ = 0;
    float guard_ = 0;
    engine::TweenPtr fade_;
    std::shared_ptr<FadeState> fadeState_;
};

}  // namespace game
