#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "tests/testkit/TempDir.h"

namespace {

// A 16-bit mono tone.
void WriteTone(const std::filesystem::path& path, double seconds, int rate = 22050) {
    auto samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // RIFF counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples. A 2 s tone has 44100 samples, so 88200 data bytes and 88236 here.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class MixerAudioTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a driver chosen here does not leak into later tests of
    // the process.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    testkit::TempDir dir;
};

TEST_F(MixerAudioTest, VoicesPlayPauseAndStopOnADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's device that plays into nothing, on any machine
    std::unique_ptr<engine::AudioBackend> backend = engine::MixerAudioBackend::Open();
    // Open also returns a backend when no device opens, so only the cast tells the mixer from the
    // silent one.
    auto* mixer = dynamic_cast<engine::MixerAudioBackend*>(backend.get());
    ASSERT_NE(mixer, nullptr) << "the dummy device did not open";

    WriteTone(dir / "tone.wav", 2.0);
    auto clip = engine::AudioClip::LoadWav("tone", dir / "tone.wav");
    ASSERT_TRUE(clip);
    mixer->Start(1, *clip, 0, 1.0f, false);
    mixer->Start(2, *clip, 1.5, 0.5f, true);  // part way into a loop
    EXPECT_TRUE(mixer->Playing(1));
    EXPECT_TRUE(mixer->Playing(2));
    mixer->SetPaused(1, true);
    mixer->SetVolume(1, 0.2f);
    mixer->SetPaused(1, false);
    mixer->Stop(1);
    EXPECT_FALSE(mixer->Playing(1));
    EXPECT_TRUE(mixer->Playing(2));
    // Voice 2 is still looping, so this also checks that a restart ends the old sound.
    mixer->Start(2, *clip, 5.0, 1.0f, false);  // past the end: nothing to play
    EXPECT_FALSE(mixer->Playing(2));

    // Clips it cannot play are skipped; a broken file is reported once.
    engine::LogCapture log;
    engine::AudioClip lengthOnly("beep", 0.5);
    mixer->Start(3, lengthOnly, 0, 1.0f, false);
    EXPECT_FALSE(mixer->Playing(3));
    { std::ofstream(dir / "bad.wav") << "not a sound"; }
    engine::AudioClip broken("bad", 1.0, 44100, 2, dir / "bad.wav");
    mixer->Start(4, broken, 0, 1.0f, false);
    // The second start of the same broken clip must add no second warning.
    mixer->Start(5, broken, 0, 1.0f, false);
    EXPECT_FALSE(mixer->Playing(4));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "bad.wav"), 1);
}

TEST_F(MixerAudioTest, NoAudioDeviceRunsSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Captures before Open, since the line is logged while opening.
    engine::LogCapture log;
    std::unique_ptr<engine::AudioBackend> backend = engine::MixerAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(dynamic_cast<engine::MixerAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("running silent"));
}

}  // namespace
