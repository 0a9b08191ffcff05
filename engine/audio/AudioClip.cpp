/*
 * Makes clips either from given values or from a WAV file, of which just the header is parsed for
 * length, rate and channel count. Each failure is logged with the clip's name and path and gives
 * null.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/WavFormat.h"
#include "engine/core/Log.h"

namespace engine {

// A negative length is stored as 0. A source playing such a clip ends it at its next unpaused
// advance, even when looping.
AudioClip::AudioClip(std::string name, double lengthSeconds, int frequency, int channels, std::filesystem::path path)
    : name_(std::move(name)),
      length_(std::max(lengthSeconds, 0.0)),
      frequency_(frequency),
      channels_(channels),
      path_(std::move(path)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Loading audio clip '" + name + "' failed: cannot open " + path.string());
        return nullptr;
    }
    std::string error;
    std::optional<WavFormat> format = WavFormat::Read(in, error);
    if (!format) {
        Log::Error("Loading audio clip '" + name + "' failed: " + path.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), format->Seconds(), format->sampleRate, format->channels, path);
}

}  // namespace engine
