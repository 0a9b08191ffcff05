// MixerAudioBackend: sound through SDL2_mixer. A clip plays from its WAV file, decoded on first use
// and kept; each voice takes a mixer channel (more are allocated when all are busy). A start part
// way into a sound plays from there; a looping one then goes on from the sound's beginning.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // The mixer when an audio device opens; otherwise the silent backend, with one log line.
    static std::unique_ptr<AudioBackend> Open();

    MixerAudioBackend(int frequency, uint16_t format, int channels);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Start(int voice, const AudioClip& clip, double fromSeconds, float volume, bool loop) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;

    // Whether the voice's sound is being mixed now.
    bool Playing(int voice) const;

private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* part = nullptr;     // a view into (or a copy of) the clip's samples
        std::vector<uint8_t> samples;  // owned by `part` when it is a copy
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    bool OwnsChannel(int voice, const Voice& v) const;
    void Release(Voice& v);

    int frequency_;
    uint16_t format_;
    int channels_;
    int frameBytes_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file path
    std::set<std::string> failed_;
    std::map<int, Voice> voices_;
    std::vector<int> channelVoice_;  // the voice that last took each channel
};

}  // namespace engine
