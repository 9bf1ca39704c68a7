#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/PlayerPrefs.h"
#include "progression/Global.h"
#include "progression/PentagonData.h"
#include "progression/UILevelReward.h"
#include "progression/UIRuneManager.h"
#include "progression/UserInfo.h"
#include "support/EngineFixture.h"

namespace qm::test {

// An empty world on a fresh in-memory player record, with the record's in-memory parts cleared
// as at the start of a run.
class RecordFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
        ForgetMemory();
        UserInfo::applicationIsQuitting = false;
        UserInfo::m_szUserLanguage.clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::Reset();
        ForgetMemory();
    }

    // What a new run of the game starts with before Global is made.
    static void ForgetMemory() {
        Global::m_fFreePentaBoxReaminTime = 0.0f;
        Global::m_fFreeKeyReaminTime = 0.0f;
        std::fill(std::begin(PentagonData::m_Pentagon_InvenData),
                  std::end(PentagonData::m_Pentagon_InvenData), std::string());
        std::fill(std::begin(PentagonData::m_Pentagon_EquipData),
                  std::end(PentagonData::m_Pentagon_EquipData), std::string());
        std::fill(std::begin(UILevelReward::m_iLevelRewardBasic),
                  std::end(UILevelReward::m_iLevelRewardBasic), 0);
        std::fill(std::begin(UILevelReward::m_iLevelRewardSpecial),
                  std::end(UILevelReward::m_iLevelRewardSpecial), 0);
        std::fill(std::begin(UIRuneManager::m_iRuneLevel), std::end(UIRuneManager::m_iRuneLevel), 0);
    }

    // The game-wide record keeper, as the start-up scene makes it.
    static Global* MakeGlobal() { return GameObject::Create("Global")->AddComponent<Global>(); }
};

}  // namespace qm::test
