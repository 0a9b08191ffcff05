// AudioBackend: what makes the sound. The audio system decides timing (when a sound ends, where
// a loop wraps) the same way headless and with a device, and tells the backend. A voice is one
// playing sound: a source's clip or one of its one-shots, numbered by the system.
#pragma once

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(int voice, const AudioClip& clip, double fromSeconds, float volume, bool loop) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Also sent when a sound reaches its end.
    virtual void Stop(int voice) = 0;
};

// Headless: no sound at all.
class SilentAudioBackend : public AudioBackend {
public:
    void Start(int, const AudioClip&, double, float, bool) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
    void Stop(int) override {}
};

}  // namespace engine
