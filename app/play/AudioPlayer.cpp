/*
 * Plays synthesised clips through SDL_mixer, with voice numbers used directly as channel numbers.
 * The constructor opens the device, prepares the known clips and only then starts listening, so a
 * failed start leaves the player deaf to sources and the mixer unused. Chunks are cached by clip
 * name until destruction.
 */
#include "play/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "frontend/SoundSynth.h"
#include "platform/Debug.h"

namespace qm::play {

namespace {

int MixerVolume(float volume) {
    // Volume 1 is MIX_MAX_VOLUME, 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioPlayer::AudioPlayer() : SoundVoices(kChannels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "): the game runs silently.");
        return;
    }
    audioStarted_ = true;
    if (Mix_OpenAudio(frontend::SoundSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device (") + Mix_GetError() + "): the game runs silently.");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // Synthesising everything now spares the first play of a clip the wait.
    for (const std::string& name : frontend::SoundSynth::Names()) ChunkOf(name);
    Listen();
}

AudioPlayer::~AudioPlayer() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Frees only the chunk; the samples belong to the vector in sounds_.
        for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::ChunkOf(const std::string& clipName) {
    auto found = sounds_.find(clipName);
    if (found != sounds_.end()) return found->second.chunk;
    Sound& sound = sounds_[clipName];
    std::vector<int16_t> mono = frontend::SoundSynth::Make(clipName);
    sound.samples.reserve(mono.size() * 2);
    // The device is opened with two channels, so each mono sample is written for left and right.
    for (int16_t sample : mono) {
        sound.samples.push_back(sample);
        sound.samples.push_back(sample);
    }
    // The chunk plays straight from the samples, which live as long as the player.
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
    return sound.chunk;
}

void AudioPlayer::StartVoice(int voice, const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return;
    // Set before playing, so the sound doesn't start at the channel's previous volume.
    Mix_Volume(voice, MixerVolume(volume));
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void AudioPlayer::StopVoice(int voice) {
    if (Mix_Playing(voice) != 0) Mix_HaltChannel(voice);
}

void AudioPlayer::SetVolume(int voice, float volume) {
    Mix_Volume(voice, MixerVolume(volume));
}

bool AudioPlayer::IsSounding(const AudioSource& source) const {
    const int voice = VoiceOf(source);
    // Without the voice check, -1 would make Mix_Playing count all channels.
    return open_ && voice >= 0 && Mix_Playing(voice) != 0;
}

}  // namespace qm::play
