/*
 * Checks that audio sources started by the game are heard through AudioPlayer, and that the game
 * still runs where no audio can be opened. Each test first picks an SDL driver through the
 * environment and only then builds the player, which sets the static AudioSource::onPlay hook when
 * it succeeds. After a source changes, Update is called before IsSounding is asked.
 */
#include "play/AudioPlayer.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace qm::play {
namespace {

// SDL chooses its audio driver when audio starts; the previous choice comes back afterwards.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The old value is copied into a string, because setenv may overwrite the memory getenv
        // points to.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty old_ means the variable was not set, so it is removed again.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

class AudioPlayerTest : public test::EngineFixture {
protected:
    AudioSource* Source(const char* name, const char* clip, bool loop) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip = std::make_shared<const AudioClip>(AudioClip{clip, 1.0f});
        source->loop = loop;
        return source;
    }
};

TEST_F(AudioPlayerTest, WithoutAnAudioDeviceTheGameRunsSilentlyAndSaysSoOnce) {
    AudioDriver driver("no-such-driver");
    // The capture outlives the player, so a second message from playing, updating or shutting down
    // would be counted too.
    LogCapture log;
    {
        AudioPlayer player;
        EXPECT_FALSE(player.ok());
        EXPECT_FALSE(static_cast<bool>(AudioSource::onPlay));
        AudioSource* music = Source("BGM_Sound", "bgm_lobby", true);
        music->Play();
        player.Update();
        EXPECT_FALSE(player.IsSounding(*music));
    }
    EXPECT_EQ(log.Count("runs silently"), 1);
}

TEST_F(AudioPlayerTest, EachSourceSoundsOnItsOwnChannelUntilTheGameStopsOrHidesIt) {
    AudioDriver driver("dummy");
    AudioPlayer player;
    if (!player.ok()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    ASSERT_TRUE(static_cast<bool>(AudioSource::onPlay));
    // Looping sources keep sounding on the mixer however long the test takes.
    AudioSource* music = Source("BGM_Sound", "bgm_lobby", true);
    AudioSource* effect = Source("Sound_Effect1", "Merge", true);
    music->Play();
    effect->Play();
    player.Update();
    EXPECT_TRUE(player.IsSounding(*music));
    EXPECT_TRUE(player.IsSounding(*effect));

    music->Stop();
    player.Update();
    EXPECT_FALSE(player.IsSounding(*music));
    EXPECT_TRUE(player.IsSounding(*effect)) << "stopping one source leaves the other's channel alone";

    // Nobody calls Stop here: hiding the object is enough to silence its source at the next
    // Update.
    effect->gameObject->SetActive(false);
    player.Update();
    EXPECT_FALSE(player.IsSounding(*effect));
}

TEST_F(AudioPlayerTest, TheHookIsLetGoWithThePlayer) {
    AudioDriver driver("dummy");
    {
        // The inner scope destroys the player before the check. The hook is static and would
        // otherwise outlast the player that set it.
        AudioPlayer player;
        if (!player.ok()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    EXPECT_FALSE(static_cast<bool>(AudioSource::onPlay));
}

}  // namespace
}  // namespace qm::play
