/*
 * Synthesizes a complete WAV file from a name alone. The words in the name choose between a tone,
 * a noise burst and a run of notes, and bit fields of its hash set the length, pitch, waveform and
 * filtering. The generators return samples as doubles at one shared rate; MakeWav then scales them
 * to the peak level, rounds them to 16 bits and puts the header in front.
 */
#include "app/contenttool/PlaceholderSound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gl/PlaceholderArt.h"

namespace contenttool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.35;  // headroom: several effects often play at once

// Words of names that sound like a knock, a fall or a rush of air rather than a note.
constexpr std::array<std::string_view, 11> kNoiseWords = {"BOOM", "DROP", "DOWN",  "LIGHTING", "WIND", "FIREPLACE",
                                                          "DOOR", "FLOOR", "WALL", "SPIN",     "JUMP"};

// Matches whole words: a word begins at the start or after '_', and stops at the end, before '_'
// or before a digit. WIND is thus found in "WIND2" but not in "WINDOW". After a failed match the
// search goes on one character later.
bool HasWord(std::string_view name, std::string_view word) {
    for (std::size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
        const bool startsWord = at == 0 || name[at - 1] == '_';
        const std::size_t end = at + word.size();
        const bool endsWord = end == name.size() || name[end] == '_' || (name[end] >= '0' && name[end] <= '9');
        if (startsWord && endsWord) return true;
    }
    return false;
}

// A note of the major pentatonic scale over A3, `step` steps up.
double Pentatonic(uint32_t step) {
    static constexpr int kSemitones[] = {0, 2, 4, 7, 9};
    // Five steps make an octave: step 7 is 12 * 1 + 4 = 16 semitones, about 554 Hz.
    const int semitone = 12 * static_cast<int>(step / 5) + kSemitones[step % 5];
    return 220.0 * std::pow(2.0, semitone / 12.0);
}

double Wave(int shape, double phase) {
    const double t = phase - std::floor(phase);
    switch (shape) {
        case 0: return std::sin(2 * kPi * t);
        case 1: return 1 - 4 * std::fabs(t - 0.5);          // triangle
        default: return std::tanh(3 * std::sin(2 * kPi * t)) * 0.8;  // a rounded square
    }
}

// Lasts 0.12 to 0.40 seconds, starts between 440 Hz (step 5) and about 1480 Hz (step 14), and
// glides towards 1, 1.5 or 0.75 times that pitch.
std::vector<double> Tone(uint32_t h) {
    const double seconds = 0.12 + (h >> 8) % 29 * 0.01;
    const double start = Pentatonic(5 + (h >> 13) % 10);
    const double slide = std::array{1.0, 1.5, 0.75}[(h >> 18) % 3];
    const int shape = static_cast<int>((h >> 21) % 3);
    const auto count = static_cast<std::size_t>(seconds * PlaceholderSound::SampleRate);
    std::vector<double> samples(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        // The phase is summed sample by sample because the frequency changes; multiplying the
        // current frequency by the elapsed time would bend the pitch too far.
        phase += start * std::pow(slide, t) / PlaceholderSound::SampleRate;
        const double attack = std::min(1.0, static_cast<double>(i) / (0.005 * PlaceholderSound::SampleRate));
        samples[i] = Wave(shape, phase) * attack * std::exp(-4 * t) * (1 - t);
    }
    return samples;
}

std::vector<double> Noise(uint32_t h) {
    const double seconds = 0.2 + (h >> 8) % 31 * 0.01;
    const double smoothing = 0.05 + (h >> 14) % 40 * 0.01;  // one-pole low pass: lower is duller
    const auto count = static_cast<std::size_t>(seconds * PlaceholderSound::SampleRate);
    std::vector<double> samples(count);
    // Xorshift never leaves zero, so the low bit is set to keep the state nonzero.
    uint32_t state = h | 1u;
    double filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967295.0 * 2 - 1;
        filtered += (white - filtered) * smoothing;
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const double attack = std::min(1.0, static_cast<double>(i) / (0.003 * PlaceholderSound::SampleRate));
        // The filter output stays within -1 to 1, so the gain of 2.5 times kPeak reaches at most
        // 0.875 and MakeWav does not clip it.
        samples[i] = filtered * attack * std::exp(-5 * t) * (1 - t) * 2.5;
    }
    return samples;
}

// Eight soft notes, each faded in and out, so the loop point is silent and seamless.
std::vector<double> Music(uint32_t h) {
    constexpr int kNotes = 8;
    constexpr double kNoteSeconds = 0.5;
    const auto noteSamples = static_cast<std::size_t>(kNoteSeconds * PlaceholderSound::SampleRate);
    std::vector<double> samples;
    samples.reserve(noteSamples * kNotes);
    uint32_t steps = h;
    for (int note = 0; note < kNotes; ++note) {
        const double frequency = Pentatonic(3 + steps % 8);
        // Each note uses up three bits of the hash; the added multiple of the note number, zero
        // for the first note, keeps the pitches changing after those bits run out.
        steps = steps / 8 + static_cast<uint32_t>(note) * 2654435761u;
        for (std::size_t i = 0; i < noteSamples; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(noteSamples);
            const double envelope = std::sin(kPi * t);
            samples.push_back(std::sin(2 * kPi * frequency * static_cast<double>(i) / PlaceholderSound::SampleRate) *
                              envelope * 0.6);
        }
    }
    return samples;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

PlaceholderSound::Kind PlaceholderSound::KindFor(std::string_view name) {
    // Tested before the noise words, so "WIND_BG" is music and not noise.
    if (HasWord(name, "BG")) return Kind::Music;
    for (std::string_view word : kNoiseWords)
        if (HasWord(name, word)) return Kind::Noise;
    return Kind::Tone;
}

std::string PlaceholderSound::MakeWav(std::string_view name) {
    const uint32_t h = engine::PlaceholderArt::NameHash(name);
    std::vector<double> samples;
    switch (KindFor(name)) {
        case Kind::Tone: samples = Tone(h); break;
        case Kind::Noise: samples = Noise(h); break;
        case Kind::Music: samples = Music(h); break;
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, SampleRate, 4);
    PutLittleEndian(wav, SampleRate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    for (double sample : samples) {
        // Clamped before the cast so that the value fits 16 bits; a sample of 1.0 becomes
        // lround(0.35 * 32767) = 11468.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample * kPeak, -1.0, 1.0) * 32767));
        PutLittleEndian(wav, static_cast<uint16_t>(value), 2);
    }
    return wav;
}

}  // namespace contenttool
