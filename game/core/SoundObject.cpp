/*
 * Takes one audio source through start, tick and reset, with an optional fade laid over it. Start
 * refuses an object still in use; Stop, or Tick once the clip's length is over, goes through
 * Reset, which makes the object free again. The fade's callbacks hold a raw pointer to the object,
 * so Reset and the destructor drop the fade first. KillFade runs a fade to its end, while DropFade
 * cuts it off.
 */
#include "game/core/SoundObject.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameLog.h"
#include "game/core/SoundMgr.h"

namespace game {

void SoundObject::Init(engine::GameObject* root) {
    if (!root) {
        GameLog::LogError("SoundObject.Init failed, root is null");
        return;
    }
    engine::Application* app = engine::Application::Current();
    if (app && !root->Parent()) app->Scenes().DontDestroyOnLoad(root);
    root_ = root;
}

SoundObject::SoundObject(SoundMgr* owner) : owner_(owner) {
    engine::GameObject* root = root_.Get();
    if (!root) {
        GameLog::LogError("SoundObject construct failed, _sound_object_root is null, maybe SoundObject.Init not called");
        return;
    }
    engine::GameObject* node = engine::GameObject::Create("sound_obj", root->transform());
    source_ = node->AddComponent<engine::AudioSource>();
}

SoundObject::~SoundObject() { DropFade(); }

void SoundObject::Play(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard) {
    Start(std::move(clip), loop, guard, false);
}

void SoundObject::PlayOneShot(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard) {
    Start(std::move(clip), loop, guard, true);
}

void SoundObject::PlayFadeIn(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard) {
    Play(std::move(clip), loop, guard);
    if (inUse_) Fade(true);
}

void SoundObject::Start(std::shared_ptr<engine::AudioClip> clip, bool loop, float guard, bool oneShot) {
    if (inUse_) {
        GameLog::LogError("SoundObject.Play failed, soundObject is playing");
        return;
    }
    if (!clip) {
        GameLog::LogError("SoundObeject.Play failed, clip is null");
        return;
    }
    loop_ = loop;
    inUse_ = true;
    // The state around this block is kept even without a source, so a silent object still counts
    // its time and frees itself.
    if (engine::AudioSource* source = source_.Get()) {
        source->gameObject()->SetActive(true);
        // One-shots need the clip set too: GetClip reads it back from the source, and the
        // manager's repeat guard and FindPlaying compare it.
        source->SetClip(clip);
        source->SetLoop(loop);
        source->SetChannel(loop ? engine::AudioChannel::Music : engine::AudioChannel::Effects);
        source->SetMute(owner_ && (loop ? owner_->IsMusicMuted() : owner_->IsSoundMuted()));
        if (oneShot) source->PlayOneShot(clip);
        else source->Play();
    }
    clipLength_ = static_cast<float>(clip->Length());
    elapsed_ = 0;
    guard_ = guard;
}

void SoundObject::Stop() {
    if (engine::AudioSource* source = source_.Get()) source->Stop();
    Reset();
}

void SoundObject::Reset() {
    DropFade();
    loop_ = false;
    inUse_ = false;
    clipLength_ = 0;
    elapsed_ = 0;
    if (engine::AudioSource* source = source_.Get()) {
        source->SetClip(nullptr);
        source->gameObject()->SetActive(false);
    }
}

void SoundObject::Pause(bool pause) {
    engine::AudioSource* source = source_.Get();
    if (!source) return;
    if (pause) source->Pause();
    else source->UnPause();
}

void SoundObject::SetMute(bool mute) {
    if (!inUse_) return;
    if (engine::AudioSource* source = source_.Get()) source->SetMute(mute);
}

void SoundObject::SetVolumeCap(float volume) {
    volumeCap_ = std::clamp(volume, 0.0f, 1.0f);
    SetVolume(volume);
}

void SoundObject::SetVolume(float volume) {
    // Fade levels run from 0 to 1 whatever the cap is. With a cap of 0.4, a fade-in stops getting
    // louder after 0.2 s of its 0.5 s.
    if (engine::AudioSource* source = source_.Get()) source->SetVolume(std::clamp(volume, 0.0f, volumeCap_));
}

void SoundObject::Fade(bool fadeIn, std::function<void()> done) {
    KillFade();
    // Completing the old fade may have stopped this object (a fade-out ends in Stop): then there
    // is nothing left to fade.
    if (!inUse_) {
        if (done) done();
        return;
    }
    auto state = std::make_shared<FadeState>();
    state->level = fadeIn ? 0.0f : 1.0f;
    state->done = std::move(done);
    // Applied at once, so a fade-in is silent before the tween's first step.
    SetVolume(state->level);
    fadeState_ = state;
    fade_ = engine::Tweens::To([state] { return state->level; },
                               [this, state](float level) {
                                   state->level = level;
                                   SetVolume(level);
                               },
                               fadeIn ? 1.0f : 0.0f, FadeDuration)
                ->SetEase(engine::Ease::Linear)
                ->OnComplete([this, state] {
                    // Clears the members only if they still belong to this fade, and does so
                    // before done runs. A done that calls Stop then finds no fade to kill while
                    // this one is still completing.
                    if (fadeState_ == state) {
                        fade_.reset();
                        fadeState_.reset();
                    }
                    if (state->done) state->done();
                });
}

void SoundObject::FadeOutAndStop() {
    // If a fade-out is already running, Fade completes it first, which stops the object; the new
    // done then runs at once and the second Stop finds nothing left to end.
    Fade(false, [this] { Stop(); });
}

void SoundObject::KillFade() {
    if (!fade_) return;
    // The local copy keeps the tween alive while its completion resets fade_. It also shows
    // afterwards whether done started another fade, which must be left running.
    engine::TweenPtr fade = fade_;
    fade->Complete();
    // A fade that could not complete (its application is gone) is dropped all the same.
    if (fade_ == fade) DropFade();
}

void SoundObject::DropFade() {
    if (!fade_) return;
    // The members are emptied before Kill, so the object already counts as not fading when the
    // tween ends.
    engine::TweenPtr fade = std::move(fade_);
    fade_.reset();
    fadeState_.reset();
    fade->Kill();
}

std::shared_ptr<engine::AudioClip> SoundObject::GetClip() const {
    engine::AudioSource* source = source_.Get();
    return source ? source->Clip() : nullptr;
}

void SoundObject::Tick() {
    if (loop_) return;
    // The check comes before the addition. A 0.05 s clip at 0.02 s a frame reaches 0.06 on the
    // third tick and is freed on the fourth.
    if (elapsed_ >= clipLength_) {
        Reset();
        return;
    }
    elapsed_ += engine::Time::DeltaTime();
}

}  // namespace game
