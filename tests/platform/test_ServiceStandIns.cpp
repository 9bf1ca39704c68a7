/*
 * Tests the scripted replacements for the sign-in, ads and video services. Reset installs a new
 * replacement and returns a reference to it, so a test sets the script there while callers reach
 * the same object through Current. Callbacks do not run inside the request but on an engine step,
 * so a test must step the engine before it reads their results.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AdsClient.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/ScriptedAdsClient.h"
#include "platform/ScriptedGameServices.h"
#include "platform/ScriptedVideoNetwork.h"
#include "platform/VideoNetwork.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class ServiceStandInTest : public test::EngineFixture {};

TEST_F(ServiceStandInTest, SignInAnswersOnTheNextFrameAsScripted) {
    using SignIn = ScriptedGameServices::SignIn;
    struct Case {
        SignIn signIn;
        std::optional<bool> answer;  // none: never answered
    };
    const std::vector<Case> cases = {
        {SignIn::Succeeds, true}, {SignIn::Fails, false}, {SignIn::NeverAnswers, {}}};
    for (const Case& c : cases) {
        ScriptedGameServices& services = GameServices::Reset();
        services.signIn = c.signIn;
        std::optional<bool> answer;
        GameServices::Current().Authenticate([&answer](bool success) { answer = success; });
        EXPECT_FALSE(answer.has_value()) << "never inside the call";
        // Three steps, not one, leave room for a late answer to show up in the case that expects
        // none.
        Engine::Steps(3);
        EXPECT_EQ(answer, c.answer);
        // A sign-in that is never answered leaves the player signed out, hence value_or(false).
        EXPECT_EQ(services.IsAuthenticated(), c.answer.value_or(false));
    }
}

TEST_F(ServiceStandInTest, ReportsAnswerWhetherThePlayerIsSignedIn) {
    ScriptedGameServices& services = GameServices::Reset();
    std::vector<bool> answers;
    // Made before sign-in, this report answers false, and the Authenticate that follows in the
    // same frame does not change that.
    services.ReportProgress("a", 100.0, [&answers](bool ok) { answers.push_back(ok); });
    services.Authenticate(nullptr);
    Engine::Step();
    services.ReportScore(10, "b", [&answers](bool ok) { answers.push_back(ok); });
    Engine::Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(ServiceStandInTest, ActivationCanFailWithAnError) {
    ScriptedGameServices& services = GameServices::Reset();
    // With an error text set, Activate throws, and activated must then stay false.
    services.activateError = "no services";
    EXPECT_THROW(GameServices::Current().Activate(), std::runtime_error);
    EXPECT_FALSE(services.activated);
}

TEST_F(ServiceStandInTest, AReplacedClientDeliversNothingMore) {
    bool answered = false;
    GameServices::Current().Authenticate([&answered](bool) { answered = true; });
    ScriptedAdsClient& ads = AdsClient::Reset();
    ads.LoadRewardedVideo("unit");
    // Both requests are still pending when their clients are replaced. The step below would
    // deliver the sign-in answer if it outlived its client.
    GameServices::Reset();
    AdsClient::Reset();
    Engine::Step();
    EXPECT_FALSE(answered);
}

TEST_F(ServiceStandInTest, AMobileAdsVideoIsLoadedNextFrameAndUsedUpByShowing) {
    ScriptedAdsClient& ads = AdsClient::Reset();
    int rewards = 0;
    const int id = ads.AddRewardedHandler([&rewards](const IAdsClient::Reward&) { ++rewards; });
    ads.LoadRewardedVideo("unit");
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    Engine::Step();
    ASSERT_TRUE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    EXPECT_EQ(rewards, 0);
    Engine::Step();
    EXPECT_EQ(rewards, 1);

    ads.ShowRewardedVideo();  // nothing loaded
    ads.RemoveRewardedHandler(id);
    ads.LoadRewardedVideo("unit");
    Engine::Step();
    ads.ShowRewardedVideo();
    Engine::Step();
    // Three shows were asked for, but the middle one had no video loaded and does not count.
    EXPECT_EQ(ads.videosShown, 2);
    EXPECT_EQ(rewards, 1) << "a removed handler hears nothing";
}

TEST_F(ServiceStandInTest, TheSecondNetworkIsReadyOnlyOnceInitialised) {
    ScriptedVideoNetwork& network = VideoNetwork::Reset();
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    // Readiness changes inside Initialize with no step needed, unlike the result of Show, which
    // comes on the next one.
    network.Initialize("game");
    EXPECT_TRUE(network.IsReady("rewardedVideo"));
    network.result = IVideoNetwork::ShowResult::Skipped;
    std::optional<IVideoNetwork::ShowResult> result;
    network.Show("rewardedVideo", [&result](IVideoNetwork::ShowResult r) { result = r; });
    EXPECT_FALSE(result.has_value());
    Engine::Step();
    EXPECT_EQ(result, IVideoNetwork::ShowResult::Skipped);
}

}  // namespace
}  // namespace qm
