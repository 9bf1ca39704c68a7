/*
 * Plays the game's sounds through SDL_mixer, from samples made by the synthesizer. The hook on the
 * audio sources starts a clip on a channel that stays with its source, and each Update brings
 * volumes, stops and vanished sources in line with the engine. Without an audio device the hook is
 * not set and the game runs silently.
 */
#include "play/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <set>

#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "play/SoundSynth.h"

namespace qm::play {

AudioPlayer::AudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "): the game runs silently.");
        return;
    }
    // Kept apart from open_: if the mixer fails to open, the subsystem still has to be quit.
    audioStarted_ = true;
    if (Mix_OpenAudio(SoundSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device (") + Mix_GetError() + "): the game runs silently.");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    for (const std::string& name : SoundSynth::Names()) ChunkOf(name);
    AudioSource::onPlay = [this](const AudioSource& source) { Play(source); };
}

AudioPlayer::~AudioPlayer() {
    if (open_) {
        // The hook holds a pointer to this object, so it goes first. Channels are halted before
        // the chunks they read are freed.
        AudioSource::onPlay = nullptr;
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::ChunkOf(const std::string& clipName) {
    auto found = sounds_.find(clipName);
    if (found != sounds_.end()) return found->second.chunk;
    Sound& sound = sounds_[clipName];
    std::vector<int16_t> mono = SoundSynth::Make(clipName);
    sound.samples.reserve(mono.size() * 2);
    // The mixer is opened with two output channels, so each sample is written for left and right:
    // a, b becomes a, a, b, b.
    for (int16_t sample : mono) {
        sound.samples.push_back(sample);
        sound.samples.push_back(sample);
    }
    // The chunk plays straight from the samples, which live as long as the player.
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
    return sound.chunk;
}

int AudioPlayer::ChannelOf(const AudioSource& source) {
    auto found = sources_.find(&source);
    if (found != sources_.end()) return found->second.channel;
    // A new source gets the lowest free channel: with 0 and 2 taken, that is 1. When all are taken
    // the result is -1 and Play drops the sound.
    std::set<int> used;
    for (const auto& [at, playing] : sources_) used.insert(playing.channel);
    for (int channel = 0; channel < kChannels; ++channel) {
        if (used.count(channel) == 0) {
            sources_[&source].channel = channel;
            return channel;
        }
    }
    return -1;
}

void AudioPlayer::Play(const AudioSource& source) {
    if (source.clip == nullptr) return;
    Mix_Chunk* chunk = ChunkOf(source.clip->name);
    const int channel = ChannelOf(source);
    // Has to return before sources_[&source] below, which would add an entry for a source that got
    // no channel.
    if (chunk == nullptr || channel < 0) return;
    sources_[&source].clip = source.clip.get();
    Mix_Volume(channel, source.mute ? 0 : static_cast<int>(std::lround(source.volume() * MIX_MAX_VOLUME)));
    // A loop count of -1 repeats without end; 0 plays the clip once.
    Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0);
}

bool AudioPlayer::IsSounding(const AudioSource& source) const {
    auto found = sources_.find(&source);
    return open_ && found != sources_.end() && Mix_Playing(found->second.channel) != 0;
}

void AudioPlayer::Update() {
    if (!open_) return;
    std::set<const AudioSource*> live;
    for (AudioSource* source : Engine::FindObjectsOfType<AudioSource>()) live.insert(source);
    for (auto at = sources_.begin(); at != sources_.end();) {
        // This may point to a source that no longer exists, so it is only compared until the live
        // set confirms it.
        const AudioSource* source = at->first;
        const int channel = at->second.channel;
        if (live.count(source) == 0) {
            // Hidden or gone: its channel is free for another source.
            Mix_HaltChannel(channel);
            at = sources_.erase(at);
            continue;
        }
        // A clip swapped without a new Play is silenced, but the source keeps its channel.
        if (!source->isPlaying() || source->clip.get() != at->second.clip) {
            if (Mix_Playing(channel) != 0) Mix_HaltChannel(channel);
        } else {
            Mix_Volume(channel,
                       source->mute ? 0 : static_cast<int>(std::lround(source->volume() * MIX_MAX_VOLUME)));
        }
        ++at;
    }
}

}  // namespace qm::play
