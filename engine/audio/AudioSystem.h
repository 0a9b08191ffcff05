// AudioSystem: the application's audio, an engine system. It keeps the clips by name, the music
// and effects volumes, and moves every playing source's time on at the start of each frame by the
// unscaled time since the last one. Sound itself comes from the backend (silent headless).
// Found or created on first use.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem* Get();
    static AudioSystem* Find();

    AudioBackend& Backend() { return *backend_; }
    // Replaces the backend (a device's); null restores the silent one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Registers (or replaces) a clip of known length.
    std::shared_ptr<AudioClip> RegisterClip(const std::string& name, double lengthSeconds);
    // Registers a clip read from a WAV file; null (logged) on failure.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::filesystem::path& path);
    // Null for an unknown name.
    std::shared_ptr<AudioClip> FindClip(const std::string& name) const;

    float ChannelVolume(AudioChannel channel) const;
    void SetChannelVolume(AudioChannel channel, float volume);
    bool ChannelMuted(AudioChannel channel) const;
    void SetChannelMuted(AudioChannel channel, bool muted);

    void OnInput() override;
    void OnShutdown() override;

private:
    friend class AudioSource;
    int NewVoice() { return nextVoice_++; }
    void Track(AudioSource* source);
    void Untrack(AudioSource* source);

    struct ChannelState {
        float volume = 1.0f;
        bool muted = false;
    };

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    ChannelState channels_[2];
    std::vector<WeakRef<AudioSource>> playing_;
    int nextVoice_ = 1;
};

}  // namespace engine
