// SoundMgr: plays the game's music and sound effects by resource name (AudioName, or the name of
// a registry entry). It keeps a pool of SoundObjects that only grows: a play takes the first free
// object in creation order, or makes a new one. Music is a looped clip and one music plays at a
// time (a new music stops every playing one, the same included); effects are one-time clips.
// A repeat guard keeps an effect from stacking up: while an object plays the same clip and has not
// passed the guard it was started with, a new play of that clip does nothing.
//
// Music and effects are muted separately by the stored keys MuteMusic and MuteSound (read at each
// play); a toggle writes the key, then calls SetMute, which announces OnMuteChanged.
// An updatable singleton that ticks itself from its creation. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/SoundObject.h"
#include "game/core/UpdatableSingleton.h"
#include "game/define/ResourceNames.h"

namespace engine {
class AudioClip;
}

namespace game {

class SoundMgr : public UpdatableSingleton<SoundMgr> {
public:
    static constexpr float DefaultGuard = 0.01f;

    // Makes the kept node "sound_manager" (the root of the sound nodes) and starts ticking.
    SoundMgr();
    ~SoundMgr() override;

    // An unknown name (no clip in the registry) is logged and ignored.
    void Play(AudioName name, bool loop, bool oneShot, float guard, float volume, bool fadeIn);
    // The first registry entry with exactly that name; an empty name does nothing.
    void PlayByName(std::string_view name, bool loop, bool oneShot, float guard, float volume, bool fadeIn);
    // Looped, fading in, guard -1, volume 1.
    void PlayMusic(AudioName name);
    void PlayMusicByName(std::string_view name);
    void PlaySound(AudioName name, float guard = DefaultGuard, float volume = 1.0f);
    void PlayOneShotByName(std::string_view name, float guard = DefaultGuard, float volume = 1.0f);

    void StopSound(AudioName name);
    void FadeOutSound(AudioName name);
    void PauseSound(AudioName name, bool pause);
    void PauseMusic(bool pause);

    // The last object of the pool that is in use and looped.
    SoundObject* GetMusicObject() const;
    std::shared_ptr<engine::AudioClip> GetMusicClip() const;
    // The last object of the pool in use with that very clip (the latest made, not the latest
    // started); null when the name has no clip.
    SoundObject* FindPlaying(AudioName name) const;

    // Mutes or unmutes every object in use whose loop flag equals `music`, then dispatches
    // OnMuteChanged with no arguments.
    void SetMute(bool music, bool mute);
    bool IsMusicMuted() const;
    bool IsSoundMuted() const;

    // In creation order.
    const std::vector<std::unique_ptr<SoundObject>>& Objects() const { return objects_; }

protected:
    void Tick() override;

private:
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop, bool oneShot, float guard, float volume,
                  bool fadeIn);

    engine::WeakRef<engine::GameObject> node_;
    std::vector<std::unique_ptr<SoundObject>> objects_;
};

}  // namespace game
