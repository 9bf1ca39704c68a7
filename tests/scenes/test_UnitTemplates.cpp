/*
 * Checks that the deck indices and the unit templates match in both directions. Every index in the
 * deck table is made into a unit whose parts are inspected, a sample of other indices must give
 * nothing, and the battle board must hold templates for the same set. The count of 32 ties the
 * first and the last test together.
 */
#include <set>
#include <string>

#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"
#include "scenes/BattleBoard.h"
#include "scenes/UnitTemplates.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

class UnitTemplatesTest : public EngineFixture {};

TEST_F(UnitTemplatesTest, EveryValidDeckIndexMakesItsOwnUnit) {
    // A set drops repeats, so its final size shows whether any two indices share a model.
    std::set<std::string> models;
    for (const auto& row : UIDeckManager::DECK_INDEX) {
        for (int deckIndex : row) {
            SCOPED_TRACE(deckIndex);
            Template unitTemplate = UnitTemplates::Make(deckIndex);
            // An empty template must stop the test before it is instantiated.
            ASSERT_TRUE(unitTemplate);
            GameObject* unit = GameObject::Instantiate(unitTemplate, nullptr, {0.0f, 0.0f, 0.0f});
            auto* info = unit->GetComponent<DeckInfo>();
            auto* ai = unit->GetComponent<MyDeckAI>();
            ASSERT_NE(info, nullptr);
            ASSERT_NE(ai, nullptr);
            EXPECT_EQ(unit->layer, Layer::Default);
            EXPECT_EQ(info->DeckIndex, deckIndex);
            // The references must lead to this copy's own components and children, not back to
            // those of the template it was copied from.
            EXPECT_EQ(info->_myDeckAI, ai);
            EXPECT_EQ(ai->_deckInfo, info);
            EXPECT_EQ(ai->_deckUser, MyDeckAI::ME);
            EXPECT_EQ(ai->_deckType, deckIndex < 50 ? MyDeckAI::ARCHER : MyDeckAI::WIZARD);
            // The unit counts its elements from 0 and the deck manager from 1.
            EXPECT_EQ(ai->_deckElemental + 1, DeckManager::GetDeckElementalType(deckIndex));
            EXPECT_EQ(ai->_animPlayer, unit->GetComponent<Animator>());
            EXPECT_NE(unit->GetComponent<BoxCollider>(), nullptr);
            ASSERT_NE(ai->sprite_MP, nullptr);
            EXPECT_EQ(ai->sprite_MP->gameObject->parent(), unit);
            ASSERT_NE(ai->g_ElementalUpgradeEffect, nullptr);
            EXPECT_EQ(ai->g_ElementalUpgradeEffect->parent(), unit);
            EXPECT_FALSE(ai->g_ElementalUpgradeEffect->activeSelf());
            models.insert(unit->GetComponent<MeshRenderer>()->model);
        }
    }
    EXPECT_EQ(models.size(), 32u);
    EXPECT_EQ(models.count("archer_ice_1"), 1u);
    EXPECT_EQ(models.count("wizard_light_4"), 1u);
}

TEST_F(UnitTemplatesTest, AnIndexNoUnitHasMakesNoTemplate) {
    // Takes values below, above and between the valid ones, including 51 and 54, just past the
    // border at 50 between archers and wizards.
    for (int deckIndex : {-11, 0, 1, 10, 15, 20, 51, 54, 95, 100, 111}) {
        EXPECT_FALSE(UnitTemplates::Make(deckIndex)) << deckIndex;
    }
}

TEST_F(UnitTemplatesTest, TheBoardHoldsATemplateForExactlyTheValidIndices) {
    UIDeckManager* board = BuildBattleBoard(nullptr);
    int filled = 0;
    for (int deckIndex = 0; deckIndex < 100; ++deckIndex) {
        // The board's array is addressed by the deck index itself, so the places of invalid
        // indices stay empty.
        if (!board->_deckInfo[static_cast<size_t>(deckIndex)]) continue;
        ++filled;
        EXPECT_TRUE(UnitTemplates::Make(deckIndex)) << deckIndex;
    }
    // Each filled place was shown to be valid, so a full count of 32 means that no valid index was
    // left out.
    EXPECT_EQ(filled, 32);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(board->_uiDeckInfo[slot], nullptr);
        // Slots are numbered from 1, while the array starts at 0.
        EXPECT_EQ(board->_uiDeckInfo[slot]->DeckSlot, slot + 1);
        EXPECT_EQ(board->_uiDeckInfo[slot]->gameObject->layer, Layer::UI);
    }
}

}  // namespace
}  // namespace qm
