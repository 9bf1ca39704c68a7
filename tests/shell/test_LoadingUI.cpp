/*
 * Checks the dots of the loading indicator, which gain one at each step and start over after
 * three. The fixture builds the indicator by hand and reads the label once per step, so an
 * expected list is simply the texts in a row. Hiding the indicator ends the routine, and merely
 * switching the object on again does not revive it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "shell/LoadingUI.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class LoadingUITest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* root = GameObject::Create("LoadingUI");
        loading = root->AddComponent<LoadingUI>();
        loading->g_Loading = GameObject::Create("g_Loading", root);
        loading->lbl_Loading = GameObject::Create("lbl_Loading", loading->g_Loading)->AddComponent<Label>();
        loading->g_Loading->SetActive(false);
    }

    // The label's text after each of the next `steps` 0.6 s steps.
    std::vector<std::string> Dots(int steps) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            Engine::RunSeconds(LoadingUI::kDotSeconds);
            seen.push_back(loading->lbl_Loading->text);
        }
        return seen;
    }

    LoadingUI* loading = nullptr;
};

TEST_F(LoadingUITest, TheDotsGoRoundEvery0Point6SecondsAndStartAfreshOnEveryShow) {
    loading->ShowLoading();
    EXPECT_TRUE(loading->g_Loading->activeSelf());
    EXPECT_EQ(Dots(5),
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));

    // The last text was "Loading", so a routine left running would go on with "Loading."; getting
    // "Loading" again shows that the show began a new round.
    loading->ShowLoading();
    EXPECT_EQ(Dots(2), (std::vector<std::string>{"Loading", "Loading."}));
}

TEST_F(LoadingUITest, HidingTheIndicatorEndsTheDots) {
    loading->ShowLoading();
    // Two steps leave "Loading." on the label, the text that must then stay as it is.
    Dots(2);
    loading->g_Loading->SetActive(false);
    Dots(1);
    // Shown again by other means: the ended routine does not come back.
    loading->g_Loading->SetActive(true);
    EXPECT_EQ(Dots(3), (std::vector<std::string>{"Loading.", "Loading.", "Loading."}));
}

TEST_F(LoadingUITest, IsTheRunsOneInstance) {
    LogCapture log;
    EXPECT_EQ(LoadingUI::Instance(), loading);
    EXPECT_TRUE(loading->gameObject->persistent());
    GameObject::Create("Another")->AddComponent<LoadingUI>();
    Engine::Step();
    EXPECT_TRUE(log.Contains("A singleton already exists! Destroying new one."));
    EXPECT_EQ(Engine::FindObjectsOfType<LoadingUI>(true).size(), 1u);
}

}  // namespace
}  // namespace qm
