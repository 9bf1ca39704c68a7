/*
 * Gives each source a numbered voice in the page and keeps the pair in sources_. Play, reached
 * through the static onPlay hook, starts clips; Update later compares every entry with the live
 * sources and stops, adjusts or drops it. The page knows a sound only by its number.
 */
#include "web/main/WebAudioPlayer.h"

#include <emscripten.h>

#include <set>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "play/SoundSynth.h"

// The page's voices (quellmark.js): a buffer source and a gain node each.
EM_JS(void, QmVoicePlay, (int voice, const char* clip, float volume, int loop),
      { Module.page.audio.play(voice, UTF8ToString(clip), volume, Boolean(loop)); });
EM_JS(void, QmVoiceStop, (int voice), { Module.page.audio.stop(voice); });
EM_JS(void, QmVoiceVolume, (int voice, float volume), { Module.page.audio.volume(voice, volume); });

namespace qm::web {

WebAudioPlayer::WebAudioPlayer() {
    AudioSource::onPlay = [this](const AudioSource& source) { Play(source); };
}

// The hook captured this object's address, so it is cleared before the maps go.
WebAudioPlayer::~WebAudioPlayer() {
    AudioSource::onPlay = nullptr;
}

const std::vector<int16_t>& WebAudioPlayer::Samples(const std::string& clipName) {
    auto found = samples_.find(clipName);
    if (found != samples_.end()) return found->second;
    return samples_[clipName] = play::SoundSynth::Make(clipName);
}

// Voice 0 marks a new entry, as numbering starts at 1. A source that plays again keeps its number
// while its entry lasts.
void WebAudioPlayer::Play(const AudioSource& source) {
    if (source.clip == nullptr) return;
    Playing& playing = sources_[&source];
    if (playing.voice == 0) playing.voice = nextVoice_++;
    playing.clip = source.clip.get();
    QmVoicePlay(playing.voice, source.clip->name.c_str(), source.mute ? 0.0f : source.volume(), source.loop);
}

void WebAudioPlayer::Update() {
    std::set<const AudioSource*> live;
    for (AudioSource* source : Engine::FindObjectsOfType<AudioSource>()) live.insert(source);
    for (auto at = sources_.begin(); at != sources_.end();) {
        const AudioSource* source = at->first;
        const int voice = at->second.voice;
        // The key may point to a destroyed source, so it is looked up by address before anything
        // reads through it.
        if (live.count(source) == 0) {
            // Hidden or gone: its sound ends with it.
            QmVoiceStop(voice);
            at = sources_.erase(at);
            continue;
        }
        if (!source->isPlaying() || source->clip.get() != at->second.clip) {
            QmVoiceStop(voice);
        } else {
            QmVoiceVolume(voice, source->mute ? 0.0f : source->volume());
        }
        ++at;
    }
}

}  // namespace qm::web
