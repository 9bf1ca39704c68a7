#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/SceneManager.h"
#include "progression/UserInfo.h"
#include "scenes/LobbyScene.h"
#include "shell/GlobalToast.h"
#include "support/OptionTables.h"
#include "support/RecordFixture.h"

namespace qm::test {

// The whole lobby over a record the test arranges first: StartLobby() makes the record keeper, as
// the start-up scene does, and opens "Lobby". Touches go through the input path, as a finger's do.
class LobbyFixture : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        ClearOptionTables();
        UserInfo::m_szUserLanguage = "English";
        PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
    }
    void TearDown() override {
        RecordFixture::TearDown();
        ClearOptionTables();
    }

    void StartLobby() {
        MakeGlobal();
        RegisterLobbyScene();
        SceneManager::LoadSceneImmediate("Lobby");
        Engine::Step();
    }

    static GameObject* Named(const std::string& name) {
        for (GameObject* object : Engine::Objects()) {
            if (object->name == name) return object;
        }
        return nullptr;
    }

    // A finger's tap on the object, and the frame that delivers it.
    static void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(Input::ClickObject(object)) << object->name;
        Engine::Step();
    }
    static void Tap(const std::string& name) { Tap(Named(name)); }

    static std::string ToastText() {
        GlobalToast* toast = GlobalToast::_instance;
        if (toast == nullptr || !toast->oGlobalToast->activeSelf()) return "";
        return toast->lbl_Msg->text;
    }
};

}  // namespace qm::test
