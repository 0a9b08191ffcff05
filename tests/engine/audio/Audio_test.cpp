/*
 * Checks playback, volume and clip loading by driving an audio source through a stepped app and
 * reading back what reached a fake device. The fixture installs a backend that writes into a map
 * keyed by voice id; a test then calls the source or the system, advances frames of 0.02 s, and
 * compares the source's own answers with the recorded voices. Lookups by lowest and highest id
 * stand for the oldest and newest sound, so the tests rely on ids growing in start order. The WAV
 * test builds its files byte by byte and loads them from the app's data directory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

struct Voice {
    std::string clip;
    double from = 0;
    float volume = 0;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
};

// Keeps what the system asked of the device, in a map the test owns.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(std::map<int, Voice>& voices) : voices_(voices) {}
    void Start(int voice, const AudioClip& clip, double from, float volume, bool loop) override {
        // Replaces the whole entry, so starting an id again also clears its paused and stopped
        // marks. The values follow the field order of Voice; reordering the fields would mix them
        // up.
        voices_[voice] = {clip.Name(), from, volume, loop, false, false};
    }
    // Indexing creates a blank entry for an id that was not started, so a stray call shows up in
    // the map instead of crashing.
    void SetPaused(int voice, bool paused) override { voices_[voice].paused = paused; }
    void SetVolume(int voice, float volume) override { voices_[voice].volume = volume; }
    void Stop(int voice) override { voices_[voice].stopped = true; }

private:
    std::map<int, Voice>& voices_;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The app member is already built when SetUp runs, so the system is fetched from a running
        // app.
        system = AudioSystem::Get();
        system->SetBackend(std::make_unique<RecordingBackend>(voices));
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) { return system->RegisterClip(name, seconds); }
    // Needs at least one started voice: rbegin() of an empty map must not be dereferenced.
    const Voice& Last() const { return voices.rbegin()->second; }

    std::map<int, Voice> voices;  // outlives the app, whose shutdown still stops voices
    testkit::TestApp app{0.02f};
    AudioSystem* system = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, SoundsStopOnceTheirLengthHasPassed) {
    struct Case {
        double length;
        int frames;  // of 0.02 s until it has ended
    };
    // Frames are the length divided by 0.02, rounded up: 1.01 / 0.02 = 50.5 gives 51. A
    // zero-length clip still counts as playing until the first step.
    const Case cases[] = {{0.5, 25}, {0.02, 1}, {1.01, 51}, {0.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        source->PlayOneShot(Clip("pop", c.length));
        EXPECT_TRUE(source->IsPlaying());
        // For one-frame cases this steps zero frames, so the sound must still be playing right
        // after the call that started it.
        app.Step(c.frames - 1);
        EXPECT_TRUE(source->IsPlaying());
        app.Step();
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(Last().stopped);

        source->SetClip(Clip("tune", c.length));
        source->Play();
        app.Step(c.frames - 1);
        EXPECT_TRUE(source->IsPlaying());
        // For the 1.01 s clip this is 50 * 0.02 = 1.00, one frame before the end.
        EXPECT_NEAR(source->Time(), (c.frames - 1) * 0.02, 1e-6);
        app.Step();
        EXPECT_FALSE(source->IsPlaying());
        // Running out rewinds to exactly zero, just as Stop does.
        EXPECT_EQ(source->Time(), 0.0);
        EXPECT_TRUE(Last().stopped);
    }
    EXPECT_EQ(source->Clip()->Name(), "tune") << "a one-shot leaves the clip alone";
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsItsTime) {
    source->SetClip(Clip("music", 0.5));
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(Last().loop);
    // 40 frames are 0.8 s; one wrap of 0.5 s leaves 0.3.
    app.Step(40);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3, 1e-5);
    // Another 20 s, or about 40 wraps. After that many additions the test checks the range, not an
    // exact position.
    app.Step(1000);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(source->Time(), 0.0);
    EXPECT_LT(source->Time(), 0.5);
    // Wrapping must not stop the voice on the device.
    EXPECT_FALSE(Last().stopped);

    source->SetLoop(false);
    // 25 frames cover the full 0.5 s, so the clip ends wherever in the loop it was.
    app.Step(25);
    EXPECT_FALSE(source->IsPlaying()) << "without the loop it runs out";
}

TEST_F(AudioTest, PauseFreezesTimeAndStopRewinds) {
    source->SetClip(Clip("tune", 1.0));
    source->Play();
    source->PlayOneShot(Clip("pop", 0.3));
    // After 0.2 s the one-shot has 0.1 s left and the clip 0.8 s.
    app.Step(10);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    for (auto& [id, v] : voices) EXPECT_TRUE(v.paused) << id;
    // The scale stays at zero for the rest of this test, so the later progress also proves that
    // scaled time is not used.
    Time::SetTimeScale(0);  // audio runs on unscaled time either way
    app.Step(100);
    EXPECT_NEAR(source->Time(), 0.2, 1e-5);

    source->UnPause();
    app.Step(5);
    EXPECT_NEAR(source->Time(), 0.3, 1e-5);
    EXPECT_TRUE(source->IsPlaying());
    // This brings the clip to 0.4 s: a clear margin past the one-shot's end, and well short of the
    // clip's own 1.0 s.
    app.Step(5);
    EXPECT_TRUE(voices.rbegin()->second.stopped) << "the one-shot's 0.3 s are over";
    EXPECT_FALSE(voices.begin()->second.stopped);

    source->SetTime(0.9);
    // The recorder sets this field in Start alone, so a seek has to start the voice again from the
    // new position, under the same id.
    EXPECT_DOUBLE_EQ(voices.begin()->second.from, 0.9) << "the device jumps too";
    // 0.9 + 5 * 0.02 reaches the clip's length of 1.0.
    app.Step(5);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    app.Step(10);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0);
    app.Step(10);
    EXPECT_EQ(source->Time(), 0.0);
}

TEST_F(AudioTest, VolumeAnswersToSourceMuteAndChannel) {
    source->SetClip(Clip("music", 10));
    source->SetChannel(AudioChannel::Music);
    source->SetVolume(0.5f);
    system->SetChannelVolume(AudioChannel::Music, 0.5f);
    source->Play();
    // Source 0.5 times channel 0.5.
    EXPECT_FLOAT_EQ(Last().volume, 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Last().volume, 0.0f);
    source->SetMute(false);
    system->SetChannelMuted(AudioChannel::Music, true);
    EXPECT_FLOAT_EQ(Last().volume, 0.0f);
    system->SetChannelMuted(AudioChannel::Effects, false);
    system->SetChannelMuted(AudioChannel::Music, false);
    EXPECT_FLOAT_EQ(Last().volume, 0.25f);
    // The one-shot becomes the newest voice, and its own scale multiplies in as well: 0.5 * 0.5 *
    // 0.5 = 0.125.
    source->PlayOneShot(Clip("click", 1), 0.5f);
    EXPECT_FLOAT_EQ(Last().volume, 0.125f);
    system->SetChannelVolume(AudioChannel::Effects, 0);
    EXPECT_FLOAT_EQ(Last().volume, 0.125f) << "another channel's volume does not reach music";
    app.Step(10);
    EXPECT_TRUE(source->IsPlaying()) << "a muted sound still keeps time";
}

TEST_F(AudioTest, DisabledSourcesRefuseToPlayAndStopWhenSwitchedOff) {
    source->SetClip(Clip("tune", 5));
    source->Play();
    // 0.2 s into a 5 s clip, so the stop below can't come from the clip running out.
    app.Step(10);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Last().stopped);
    LogCapture log;
    source->Play();
    source->PlayOneShot(Clip("pop", 1));
    EXPECT_FALSE(source->IsPlaying());
    // One warning from Play and one from PlayOneShot.
    EXPECT_EQ(log.Count(LogLevel::Warning, "audio source is disabled"), 2);
    source->gameObject()->SetActive(true);
    // The source is enabled again, so the missing clip is now the reason for refusing.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no clip"), 1);
}

// Writes a PCM file of zero bytes. The data chunk claims "declared" bytes while "actual" bytes
// follow, which lets a case describe a truncated or open-ended file.
void WriteWav(const std::filesystem::path& path, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t declared,
              uint32_t actual) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian: 8000 is 0x1F40 and goes out as 40 1F 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The overall size stays zero, so loading must not depend on it.
    u32(0);
    tag("WAVE");
    tag("LIST");  // an odd-sized chunk before the format: padded to even
    u32(3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag("fmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second, the divisor for a clip's length: 44100 * 2 * 16 / 8 = 176400.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(declared);
    b.resize(b.size() + actual, 0);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST_F(AudioTest, ClipLengthsComeFromWavHeaders) {
    struct Case {
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        uint32_t declared, actual;
        double seconds;
    };
    // Seconds are the usable data bytes over bytes per second: 8000 / 16000 = 0.5, 2000 / 8000 =
    // 0.25 and 88200 / 88200 = 1.0.
    const Case cases[] = {
        {1, 8000, 16, 8000, 8000, 0.5},
        {2, 44100, 16, 176400 * 3, 176400 * 3, 3.0},
        {1, 8000, 8, 8000, 2000, 0.25},          // cut short: what is there counts
        {2, 22050, 16, 0xFFFFFFFFu, 88200, 1.0},  // streamed: size left open
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        auto path = app.DataDir() / ("clip" + std::to_string(i) + ".wav");
        WriteWav(path, c.channels, c.rate, c.bits, c.declared, c.actual);
        auto clip = system->LoadClip("sfx", path);
        ASSERT_NE(clip, nullptr);
        EXPECT_DOUBLE_EQ(clip->Length(), c.seconds);
        EXPECT_EQ(clip->Frequency(), static_cast<int>(c.rate));
        EXPECT_EQ(clip->Channels(), c.channels);
        // The cases share one name, so a later load has to replace the earlier clip.
        EXPECT_EQ(system->FindClip("sfx"), clip);
    }

    LogCapture log;
    std::ofstream(app.DataDir() / "junk.wav") << "not a wave";
    EXPECT_EQ(system->LoadClip("junk", app.DataDir() / "junk.wav"), nullptr);
    EXPECT_EQ(system->LoadClip("gone", app.DataDir() / "missing.wav"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Loading audio clip"), 2);
    EXPECT_EQ(system->FindClip("junk"), nullptr);
    EXPECT_EQ(system->FindClip("sfx")->Name(), "sfx");
}

}  // namespace
