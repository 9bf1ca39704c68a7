/*
 * Builds by hand the few components that lobby code looks for, on top of the base fixture's reset
 * record, without loading a scene. The option tables are static arrays that outlive a test, so
 * they are zeroed both before and after it. A test runs code that raises a toast, then reads the
 * message back through the fixture.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/CommonInfo.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "shell/GlobalToast.h"
#include "shell/UIManager.h"
#include "support/RecordFixture.h"

namespace qm::test {

// A fresh record with the lobby's shell around it: currency labels, the screen registry with the
// penta atlases, and a toast whose text can be read. The battle's option tables start empty.
class LobbyRecordFixture : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        ClearTables();
        GameObject* shell = GameObject::Create("Shell");
        currency = shell->AddComponent<CommonInfo>();
        currency->lbl_myPearl = GameObject::Create("Gems", shell)->AddComponent<Label>();
        currency->lbl_myRuneStone = GameObject::Create("RuneStones", shell)->AddComponent<Label>();
        ui = shell->AddComponent<UIManager>();
        ui->atals_Pentas = {"Penta_Archer", "Penta_Wizard"};
        GameObject* toastRoot = GameObject::Create("GlobalToast");
        toast = toastRoot->AddComponent<GlobalToast>();
        // The label sits on a child, so switching the child off hides the message while the object
        // holding GlobalToast stays active.
        toast->oGlobalToast = GameObject::Create("toast", toastRoot);
        toast->lbl_Msg = toast->oGlobalToast->AddComponent<Label>();
    }
    void TearDown() override {
        RecordFixture::TearDown();
        ClearTables();
    }

    static void ClearTables() {
        std::fill(std::begin(UIRuneManager::m_fRuneOptionValue), std::end(UIRuneManager::m_fRuneOptionValue),
                  0.0f);
        std::fill(std::begin(UIRuneManager::m_fRuneOptionValue_AI),
                  std::end(UIRuneManager::m_fRuneOptionValue_AI), 0.0f);
        for (float* penta :
             {UIPentagonManager::m_fPentaOptionValue_ARCHER, UIPentagonManager::m_fPentaOptionValue_WIZARD,
              UIPentagonManager::m_fPentaOptionValue_ARCHER_AI,
              UIPentagonManager::m_fPentaOptionValue_WIZARD_AI}) {
            // The list holds bare pointers, so std::end cannot give a length; the 6 must not
            // exceed the size of any of the four tables.
            std::fill(penta, penta + 6, 0.0f);
        }
        std::fill(std::begin(UIPentagonManager::inventory_PentagonIndex),
                  std::end(UIPentagonManager::inventory_PentagonIndex), 0);
        UIRuneManager::m_iCurrentSelectRune = 0;
    }

    // The last toast's text, or empty when none has been shown.
    std::string ToastText() const {
        // The active flag decides: old words left in a hidden label still read as empty.
        return toast->oGlobalToast->activeSelf() ? toast->lbl_Msg->text : std::string();
    }
    // Call between two actions, so that text read afterwards comes from the second.
    void ForgetToast() {
        toast->oGlobalToast->SetActive(false);
        toast->lbl_Msg->SetText("");
    }

    CommonInfo* currency = nullptr;
    UIManager* ui = nullptr;
    GlobalToast* toast = nullptr;
};

}  // namespace qm::test
