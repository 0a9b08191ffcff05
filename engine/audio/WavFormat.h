// WavFormat: what a WAV file's header says about its sound; enough to know a clip's length
// without decoding it.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace engine {

struct WavFormat {
    int formatCode = 0;  // 1 PCM, 3 float, 0xFFFE extensible; compressed codes keep their average rate
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t byteRate = 0;
    uint64_t dataBytes = 0;

    double Seconds() const { return byteRate ? static_cast<double>(dataBytes) / byteRate : 0.0; }

    // Reads the RIFF chunks up to the sound data; nullopt (with `error` set) for anything else.
    static std::optional<WavFormat> Read(std::istream& in, std::string& error);
};

}  // namespace engine
