/*
 * Keeps the shared audio state and drives the sources that are playing. A source joins playing_
 * through Track; OnInput advances it by the frame's unscaled delta and removes it when nothing is
 * left to play. Channel changes are pushed to the tracked sources at once, each working out its
 * own volume again. The list holds weak references, so a destroyed source reads as null.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

// After an earlier shutdown the list is empty, so this second call has nothing to stop.
AudioSystem::~AudioSystem() { OnShutdown(); }

AudioSystem* AudioSystem::Get() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    if (auto* system = app->GetSystem<AudioSystem>()) return system;
    return app->AddSystem<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

std::shared_ptr<AudioClip> AudioSystem::RegisterClip(const std::string& name, double lengthSeconds) {
    auto clip = std::make_shared<AudioClip>(name, lengthSeconds);
    // Replacing a name affects later lookups; sources that hold the old clip share its ownership
    // and keep playing it.
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name, const std::filesystem::path& path) {
    std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(name, path);
    if (clip) clips_[name] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() ? it->second : nullptr;
}

float AudioSystem::ChannelVolume(AudioChannel channel) const { return channels_[static_cast<int>(channel)].volume; }

bool AudioSystem::ChannelMuted(AudioChannel channel) const { return channels_[static_cast<int>(channel)].muted; }

void AudioSystem::SetChannelVolume(AudioChannel channel, float volume) {
    channels_[static_cast<int>(channel)].volume = Mathf::Clamp01(volume);
    for (auto& ref : playing_)
        if (AudioSource* s = ref.Get()) s->RefreshVolumes();
}

void AudioSystem::SetChannelMuted(AudioChannel channel, bool muted) {
    channels_[static_cast<int>(channel)].muted = muted;
    for (auto& ref : playing_)
        if (AudioSource* s = ref.Get()) s->RefreshVolumes();
}

void AudioSystem::Track(AudioSource* source) {
    // A source with several voices is listed once, otherwise Advance would run more than once a
    // frame and its time would go too fast.
    if (std::find(playing_.begin(), playing_.end(), WeakRef<AudioSource>(source)) == playing_.end())
        playing_.emplace_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    std::erase_if(playing_, [source](const WeakRef<AudioSource>& r) { return !r.IsAlive() || r.Get() == source; });
}

void AudioSystem::OnInput() {
    // This frame's unscaled delta is the time since the last frame: what every sound has played.
    double dt = Time::UnscaledDeltaTime();
    // The walk uses a copy because Untrack erases from playing_, which would invalidate the
    // iteration.
    std::vector<WeakRef<AudioSource>> walk = playing_;
    for (auto& ref : walk) {
        AudioSource* s = ref.Get();
        if (s && !s->Advance(dt)) Untrack(s);
    }
    std::erase_if(playing_, [](const WeakRef<AudioSource>& r) { return !r.IsAlive(); });
}

void AudioSystem::OnShutdown() {
    // The list is moved out first, since Stop calls Untrack and would change it during the loop.
    std::vector<WeakRef<AudioSource>> walk = std::move(playing_);
    playing_.clear();
    for (auto& ref : walk)
        if (AudioSource* s = ref.Get()) {
            s->Stop();
            // With this cleared, later calls such as Stop from OnDisable no longer reach the
            // system.
            s->system_ = nullptr;
        }
}

}  // namespace engine
