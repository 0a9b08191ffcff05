/*
 * Turns a name into a clip and gives the clip to a pooled SoundObject. Play and PlayByName meet in
 * PlayClip, which applies the music and repeat rules before it picks a free object. Callers get no
 * handle, so the later stop, fade and pause calls search the pool again by clip or by loop flag.
 * Tick drives the objects in use, and that is what frees finished effects.
 */
#include "game/core/SoundMgr.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "game/core/CorePrefs.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventSystem.h"

namespace game {

SoundMgr::SoundMgr() {
    if (engine::Application::Current()) {
        engine::GameObject* node = engine::GameObject::Create("sound_manager");
        node_ = node;
        SoundObject::Init(node);
        StartUpdate();
    } else {
        SoundObject::Init(nullptr);
    }
}

SoundMgr::~SoundMgr() {
    // Ticking ends before the pool is emptied. Each SoundObject then drops its own fade, whose
    // callbacks hold a raw pointer to it.
    StopUpdate();
    objects_.clear();
}

void SoundMgr::Play(AudioName name, bool loop, bool oneShot, float guard, float volume, bool fadeIn) {
    std::shared_ptr<engine::AudioClip> clip = ResRef::GetAudioClip(name);
    if (!clip) {
        GameLog::LogErrorFormat("SoundMgr.PlayMusic failed, invalid resName {0}", name);
        return;
    }
    PlayClip(clip, loop, oneShot, guard, volume, fadeIn);
}

void SoundMgr::PlayByName(std::string_view name, bool loop, bool oneShot, float guard, float volume, bool fadeIn) {
    if (name.empty()) return;
    std::shared_ptr<engine::AudioClip> clip = ResRef::GetAudioClipByName(name);
    if (!clip) {
        GameLog::LogErrorFormat("SoundMgr.PlayMusic failed, invalid resName {0}", std::string(name));
        return;
    }
    PlayClip(clip, loop, oneShot, guard, volume, fadeIn);
}

void SoundMgr::PlayMusic(AudioName name) { Play(name, true, false, -1.0f, 1.0f, true); }

void SoundMgr::PlayMusicByName(std::string_view name) { PlayByName(name, true, false, -1.0f, 1.0f, true); }

void SoundMgr::PlaySound(AudioName name, float guard, float volume) { Play(name, false, false, guard, volume, false); }

void SoundMgr::PlayOneShotByName(std::string_view name, float guard, float volume) {
    PlayByName(name, false, true, guard, volume, false);
}

void SoundMgr::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop, bool oneShot, float guard,
                        float volume, bool fadeIn) {
    // Stopping the old music here, before the search for a free object, lets the new music reuse
    // its place in the pool. For an effect with guard 0.01, a second play in the same frame finds
    // elapsed 0 and is dropped; after a tick of 0.016 s the guard has passed and the clip may
    // sound twice.
    if (loop) {
        for (const auto& object : objects_)
            if (object->InUse() && object->Loop()) object->Stop();
    } else {
        for (const auto& object : objects_)
            if (object->InUse() && object->GetClip() == clip && !object->IsGuardPassed()) return;
    }
    SoundObject* free = nullptr;
    for (const auto& object : objects_)
        if (!object->InUse()) {
            free = object.get();
            break;
        }
    if (!free) {
        objects_.push_back(std::make_unique<SoundObject>(this));
        free = objects_.back().get();
    }
    // A freed object still carries the cap and volume of its last clip, so both are set before
    // each start. It must also precede a fade-in, which is clamped to this cap.
    free->SetVolumeCap(volume);
    if (oneShot) free->PlayOneShot(clip, loop, guard);
    else if (fadeIn) free->PlayFadeIn(clip, loop, guard);
    else free->Play(clip, loop, guard);
}

void SoundMgr::StopSound(AudioName name) {
    if (SoundObject* object = FindPlaying(name)) object->Stop();
}

void SoundMgr::FadeOutSound(AudioName name) {
    if (SoundObject* object = FindPlaying(name)) object->FadeOutAndStop();
}

void SoundMgr::PauseSound(AudioName name, bool pause) {
    if (SoundObject* object = FindPlaying(name)) object->Pause(pause);
}

void SoundMgr::PauseMusic(bool pause) {
    if (SoundObject* object = GetMusicObject()) object->Pause(pause);
}

SoundObject* SoundMgr::GetMusicObject() const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->InUse() && (*it)->Loop()) return it->get();
    return nullptr;
}

std::shared_ptr<engine::AudioClip> SoundMgr::GetMusicClip() const {
    SoundObject* music = GetMusicObject();
    return music ? music->GetClip() : nullptr;
}

SoundObject* SoundMgr::FindPlaying(AudioName name) const {
    // Clips are matched by pointer, not by name. An object made without a source reports a null
    // clip and cannot match, because a null clip has already returned here.
    std::shared_ptr<engine::AudioClip> clip = ResRef::GetAudioClip(name);
    if (!clip) return nullptr;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->InUse() && (*it)->GetClip() == clip) return it->get();
    return nullptr;
}

void SoundMgr::SetMute(bool music, bool mute) {
    // A free object is skipped because it reads the stored key when it next starts.
    for (const auto& object : objects_)
        if (object->InUse() && object->Loop() == music) object->SetMute(mute);
    ZEventSystem::Dispatch(ZEventType::OnMuteChanged, engine::Args{});
}

bool SoundMgr::IsMusicMuted() const { return CorePrefs::GetInt(CorePrefs::MuteMusic) != 0; }

bool SoundMgr::IsSoundMuted() const { return CorePrefs::GetInt(CorePrefs::MuteSound) != 0; }

void SoundMgr::Tick() {
    // Ticking frees objects in place and erases none, so the iterators stay valid. Nothing called
    // from here may start a sound, as growing the vector would invalidate them.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->InUse()) (*it)->Tick();
}

}  // namespace game
