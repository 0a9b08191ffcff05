#include "engine/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int InitialChannels = 32;
constexpr int MaxChannels = 256;

extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own complaints on stderr when a machine has no sound card; the one log line of
// Open says it instead. SDL loads ALSA at run time, so its error hook is reached the same way.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<AudioBackend> MixerAudioBackend::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no audio device (") + SDL_GetError() + "); running silent");
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("Audio: no audio device (") + Mix_GetError() + "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerAudioBackend>(frequency, format, channels);
}

MixerAudioBackend::MixerAudioBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      frameBytes_(std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels)),
      channelVoice_(static_cast<std::size_t>(Mix_AllocateChannels(InitialChannels)), 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [voice, v] : voices_) Release(v);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last part of SDL to go takes SDL's own state with it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    const std::string path = clip.Path().string();
    if (path.empty()) return nullptr;  // a clip of known length only: nothing to hear
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    // The mixer leaves a stream it was given open when it cannot read it, so the stream stays ours.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        Log::Warning("Audio: cannot decode clip '" + clip.Name() + "' from '" + path + "': " + Mix_GetError());
        failed_.insert(path);
        return nullptr;
    }
    return chunks_.emplace(path, chunk).first->second;
}

void MixerAudioBackend::Start(int voice, const AudioClip& clip, double fromSeconds, float volume, bool loop) {
    Stop(voice);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk || chunk->alen == 0) return;
    Voice v;
    Mix_Chunk* play = chunk;
    auto offset = static_cast<Uint32>(std::max(0.0, fromSeconds) * frequency_) * static_cast<Uint32>(frameBytes_);
    if (offset > 0 && offset < chunk->alen) {
        if (loop) {
            // Looping from part way: play a copy that starts there and wraps round to the start.
            v.samples.resize(chunk->alen);
            std::memcpy(v.samples.data(), chunk->abuf + offset, chunk->alen - offset);
            std::memcpy(v.samples.data() + (chunk->alen - offset), chunk->abuf, offset);
            v.part = Mix_QuickLoad_RAW(v.samples.data(), chunk->alen);
        } else {
            v.part = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        }
        if (v.part) play = v.part;
    } else if (offset >= chunk->alen && !loop) {
        return;  // already over
    }
    int channel = Mix_PlayChannel(-1, play, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < MaxChannels) {
        channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)),
                             0);
        channel = Mix_PlayChannel(-1, play, loop ? -1 : 0);
    }
    if (channel < 0) {
        Release(v);
        return;
    }
    Mix_Volume(channel, MixVolume(volume));
    if (static_cast<std::size_t>(channel) >= channelVoice_.size())
        channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
    // A voice whose sound ended by itself may still hold this channel's number.
    if (int previous = channelVoice_[static_cast<std::size_t>(channel)]; previous != 0 && previous != voice)
        if (auto it = voices_.find(previous); it != voices_.end() && it->second.channel == channel)
            it->second.channel = -1;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    v.channel = channel;
    voices_[voice] = std::move(v);
}

bool MixerAudioBackend::OwnsChannel(int voice, const Voice& v) const {
    return v.channel >= 0 && static_cast<std::size_t>(v.channel) < channelVoice_.size() &&
           channelVoice_[static_cast<std::size_t>(v.channel)] == voice;
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !OwnsChannel(voice, it->second)) return;
    paused ? Mix_Pause(it->second.channel) : Mix_Resume(it->second.channel);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && OwnsChannel(voice, it->second)) Mix_Volume(it->second.channel, MixVolume(volume));
}

void MixerAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (OwnsChannel(voice, it->second)) {
        Mix_HaltChannel(it->second.channel);
        channelVoice_[static_cast<std::size_t>(it->second.channel)] = 0;
    }
    Release(it->second);
    voices_.erase(it);
}

bool MixerAudioBackend::Playing(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && OwnsChannel(voice, it->second) && Mix_Playing(it->second.channel) != 0;
}

void MixerAudioBackend::Release(Voice& v) {
    if (v.part) {
        // Its channel was halted, or taken over after the part had ended: nothing still reads it.
        Mix_FreeChunk(v.part);
        v.part = nullptr;
    }
    v.samples.clear();
}

}  // namespace engine
