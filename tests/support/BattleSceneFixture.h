#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "support/BattleState.h"
#include "support/EngineFixture.h"

namespace qm::test {

// Every test starts without a battle behind it: the class-wide battle state that the engine's reset
// does not know about is cleared before and after, and the battle scenes are registered.
class BattleSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ClearBattleState();
        RegisterGameScenes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClearBattleState();
    }

    // The run's sound objects, then the battle scene, as the game reaches it from the lobby.
    GameManager* LoadBattle(const std::string& scene) {
        BuildGameWideObjects();
        SceneManager::LoadSceneImmediate(scene);
        return GameManager::_incetance;
    }

    // A touch on the first shown object of that name, then one frame for it to take effect.
    static void Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(Input::ClickObject(object)) << name;
        Engine::Step();
    }

    static void ClearBattleState() {
        ClearBattleCounters();
        BattleLog::listener = nullptr;
        BattleLog::sceneListener = nullptr;
    }
};

}  // namespace qm::test
