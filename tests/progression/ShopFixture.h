#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIShopManager.h"
#include "progression/UserInfo.h"
#include "shell/GlobalToast.h"
#include "shell/UIManager.h"
#include "support/RecordFixture.h"

namespace qm::test {

// A lobby's bare bones on a fresh record: the UI manager, the currency keeper with its gem and
// rune stone labels, and the toast, whose message the tests read.
class ShopFixture : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        UIShopManager::m_ShowRewardedVideo = nullptr;
        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        GameObject* currencies = GameObject::Create("CommonInfo");
        common = currencies->AddComponent<CommonInfo>();
        common->lbl_myPearl = GameObject::Create("gems", currencies)->AddComponent<Label>();
        common->lbl_myRuneStone = GameObject::Create("stones", currencies)->AddComponent<Label>();
        GameObject* toastRoot = GameObject::Create("GlobalToast");
        toast = toastRoot->AddComponent<GlobalToast>();
        toast->oGlobalToast = GameObject::Create("toast", toastRoot);
        toast->lbl_Msg = toast->oGlobalToast->AddComponent<Label>();
        toast->oGlobalToast->SetActive(false);
        UIPlayerInfo::PLAYER_LEVEL(1);
    }
    void TearDown() override {
        UIShopManager::m_ShowRewardedVideo = nullptr;
        RecordFixture::TearDown();
    }

    // The toast's text, or empty when no toast has been shown.
    std::string Toast() const { return toast->oGlobalToast->activeSelf() ? toast->lbl_Msg->text : ""; }
    void ClearToast() {
        toast->oGlobalToast->SetActive(false);
        toast->lbl_Msg->SetText("");
    }
    static void SetLanguage(const std::string& language) { UserInfo::m_szUserLanguage = language; }

    UIManager* ui = nullptr;
    CommonInfo* common = nullptr;
    GlobalToast* toast = nullptr;
};

}  // namespace qm::test
