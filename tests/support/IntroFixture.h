#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameServices.h"
#include "platform/MainThreadQueue.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedGameServices.h"
#include "platform/Time.h"
#include "scenes/IntroScene.h"
#include "scenes/LobbyScene.h"
#include "shell/IntroManager.h"
#include "support/RecordFixture.h"

namespace qm::test {

// A game-services client that keeps the sign-in answer until the test gives it.
class HeldSignIn : public ScriptedGameServices {
public:
    void Authenticate(std::function<void(bool)> callback) override {
        ++authenticateCalls;
        held = std::move(callback);
    }
    // The answer arrives on the next frame, as a real client's would.
    void Answer(bool success) {
        auto callback = std::move(held);
        held = nullptr;
        if (callback) MainThreadQueue::Post([callback, success] { callback(success); });
    }
    std::function<void(bool)> held;
};

// The first launch of a run: a fresh record and no start-up done yet. Enter() opens the title scene.
class IntroFixture : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        IntroManager::m_bStartFlag = false;
        IntroManager::m_bStartFlag2 = false;
        services = &GameServices::Reset();
        RegisterIntroScene();
        RegisterLobbyScene();
    }
    void TearDown() override {
        RecordFixture::TearDown();
        IntroManager::m_bStartFlag = false;
        IntroManager::m_bStartFlag2 = false;
    }

    // Swaps in a client that answers only when told; call before Enter().
    HeldSignIn& HoldSignIn() {
        auto client = std::make_unique<HeldSignIn>();
        HeldSignIn& held = *client;
        GameServices::SetCurrent(std::move(client));
        services = &held;
        return held;
    }

    IntroManager* Enter() {
        SceneManager::LoadSceneImmediate("Intro");
        return Engine::FindObjectOfType<IntroManager>();
    }

    // Steps frames until game time reaches `seconds` since the start.
    static void RunUntil(float seconds) { Engine::RunSeconds(seconds - Time::time); }

    static GameObject* Named(const std::string& name) {
        for (GameObject* object : Engine::Objects()) {
            if (object->name == name) return object;
        }
        return nullptr;
    }

    ScriptedGameServices* services = nullptr;
};

}  // namespace qm::test
