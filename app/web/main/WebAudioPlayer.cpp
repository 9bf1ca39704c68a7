/*
 * Carries the voice calls of the SoundVoices base over to the page's JavaScript audio object, and
 * makes clip samples on demand. A clip crosses by name; the play call passes no samples.
 */
#include "web/main/WebAudioPlayer.h"

#include <emscripten.h>

#include "frontend/SoundSynth.h"

// The page's voices (quellmark-page.js): a buffer source and a gain node each.
EM_JS(void, QmVoicePlay, (int voice, const char* clip, float volume, int loop),
      { Module.page.audio.play(voice, UTF8ToString(clip), volume, Boolean(loop)); });
EM_JS(void, QmVoiceStop, (int voice), { Module.page.audio.stop(voice); });
EM_JS(void, QmVoiceVolume, (int voice, float volume), { Module.page.audio.volume(voice, volume); });

namespace qm::web {

WebAudioPlayer::WebAudioPlayer() : SoundVoices(0) {
    Listen();
}

const std::vector<int16_t>& WebAudioPlayer::Samples(const std::string& clipName) {
    auto found = samples_.find(clipName);
    if (found != samples_.end()) return found->second;
    // The clip is made before the map gains its entry, so a throw leaves no empty clip behind.
    // References handed out earlier stay valid as the map grows.
    return samples_[clipName] = frontend::SoundSynth::Make(clipName);
}

void WebAudioPlayer::StartVoice(int voice, const std::string& clip, float volume, bool loop) {
    QmVoicePlay(voice, clip.c_str(), volume, loop ? 1 : 0);
}

void WebAudioPlayer::StopVoice(int voice) {
    QmVoiceStop(voice);
}

void WebAudioPlayer::SetVolume(int voice, float volume) {
    QmVoiceVolume(voice, volume);
}

}  // namespace qm::web
