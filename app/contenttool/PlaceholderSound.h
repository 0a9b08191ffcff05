// PlaceholderSound: the stand-in sound of a sound name, synthesized: a short tone blip, a burst of
// filtered noise for names of knocks, drops and whooshes, or a few seconds of soft looping notes
// for background music ("..._BG"). Pitch, waveform, length and slide come from a hash of the
// name, so the same name always gives the same bytes and different names sound different.
#pragma once

#include <string>
#include <string_view>

namespace contenttool {

class PlaceholderSound {
public:
    static constexpr int SampleRate = 44100;

    enum class Kind { Tone, Noise, Music };

    static Kind KindFor(std::string_view name);
    // A complete WAV file: 16-bit PCM, mono, SampleRate.
    static std::string MakeWav(std::string_view name);
};

}  // namespace contenttool
