// AudioClip: a named sound of known length. Headless nothing is decoded: the length is given, or
// read from a WAV file's header; the file's path is kept for a backend that plays real sound.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds, int frequency = 44100, int channels = 2,
              std::filesystem::path path = {});

    // Null (and logged) when the file is missing or not a WAV file.
    static std::shared_ptr<AudioClip> LoadWav(std::string name, const std::filesystem::path& path);

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    long long Samples() const { return static_cast<long long>(length_ * frequency_ + 0.5); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    std::filesystem::path path_;
};

}  // namespace engine
