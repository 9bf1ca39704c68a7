/*
 * Ties playing sources to numbered voices and leaves the actual sound to a subclass. Play runs
 * when a source starts and claims a voice; Update then compares the recorded sources with the live
 * ones and stops, frees or adjusts their voices. Nothing happens until Listen is called.
 */
#include "frontend/SoundVoices.h"

#include <set>

#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace qm::frontend {

namespace {

float Heard(const AudioSource& source) {
    return source.mute ? 0.0f : source.volume();
}

}  // namespace

SoundVoices::SoundVoices(int mostVoices) : mostVoices_(mostVoices) {}

SoundVoices::~SoundVoices() {
    // The handler holds this object's pointer, so it must not outlive it.
    if (listening_) AudioSource::onPlay = nullptr;
}

void SoundVoices::Listen() {
    listening_ = true;
    AudioSource::onPlay = [this](const AudioSource& source) { Play(source); };
}

int SoundVoices::VoiceOf(const AudioSource& source) const {
    auto found = sources_.find(&source);
    return found != sources_.end() ? found->second.voice : -1;
}

int SoundVoices::FreeVoice() const {
    std::set<int> used;
    for (const auto& [at, playing] : sources_) used.insert(playing.voice);
    for (int voice = 0; mostVoices_ == 0 || voice < mostVoices_; ++voice)
        if (used.count(voice) == 0) return voice;
    return -1;
}

void SoundVoices::Play(const AudioSource& source) {
    if (source.clip == nullptr) return;
    int voice = VoiceOf(source);
    if (voice < 0) {
        voice = FreeVoice();
        if (voice < 0) return;
    }
    // A source that plays again keeps its entry and reuses its voice.
    Playing& playing = sources_[&source];
    playing.voice = voice;
    playing.clip = source.clip.get();
    StartVoice(voice, source.clip->name, Heard(source), source.loop);
}

void SoundVoices::Update() {
    if (!listening_) return;
    std::set<const AudioSource*> live;
    for (AudioSource* source : Engine::FindObjectsOfType<AudioSource>()) live.insert(source);
    for (auto at = sources_.begin(); at != sources_.end();) {
        const AudioSource* source = at->first;
        const int voice = at->second.voice;
        // The recorded pointer may belong to a destroyed source, so it is only compared until it
        // is found among the live ones.
        if (live.count(source) == 0) {
            // Hidden or gone: its voice is free for another source.
            StopVoice(voice);
            at = sources_.erase(at);
            continue;
        }
        // A stopped source keeps its entry, and so its voice stays reserved for it.
        if (!source->isPlaying() || source->clip.get() != at->second.clip)
            StopVoice(voice);
        else
            SetVolume(voice, Heard(*source));
        ++at;
    }
}

}  // namespace qm::frontend
