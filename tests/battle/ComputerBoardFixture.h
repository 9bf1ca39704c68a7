#pragma once

#include <initializer_list>
#include <string>

#include "battle/AIDeckManager.h"
#include "battle/BoardFixture.h"
#include "battle/MyDeckAI.h"
#include "platform/Animator.h"

namespace qm::test {

// The board fixture with the computer side added: its cells across the lane from the player's, in
// three rows of five, and its manager with the board's unit templates.
class ComputerBoardFixture : public BoardFixture {
protected:
    static constexpr int kComputerCells = 15;

    AIDeckManager* ai = nullptr;

    // A fresh battle whose computer side has that many cells. With the opening on, the battle's
    // opening starts the computer side's cycle 2.8 s in, as in a real battle.
    void NewComputerBattle(EnemyManager::GAME_MODE mode = EnemyManager::TEAM, int cells = kComputerCells,
                           bool opening = true) {
        NewBattle(mode);
        GameObject* root = nullptr;
        {
            Engine::BuildScope building;
            root = GameObject::Create("AIDeckManager");
            ai = root->AddComponent<AIDeckManager>();
            ai->_uiDeckManager = board;
            for (int i = 0; i < cells; ++i) {
                GameObject* cell = GameObject::Create("AI_Cell" + std::to_string(i + 1), root);
                cell->SetTag("Floor");
                cell->transform.SetPosition({-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f,
                                             2.0f + 2.0f * static_cast<float>(i / 5)});
                cell->AddComponent<BoxCollider>()->size = {1.8f, 0.2f, 1.8f};
                auto* position = cell->AddComponent<DeckPosition>();
                position->DeckPositionNumber = i + 1;
                game->_AI_DeckPositions.push_back(position);
            }
        }
        Engine::Awaken(root);
        if (opening) game->_aiDeckManager = ai;
        Engine::Step();
    }

    DeckPosition* ComputerCell(int number) const {
        return game->_AI_DeckPositions[static_cast<size_t>(number - 1)];
    }
    DeckInfo* ComputerUnitOn(int number) const { return ComputerCell(number)->haveDeckInfo; }

    // Sets up a board: units of these indices on the computer side's first empty cells, in order,
    // recorded as its own summons record them, then one frame so that they start.
    void PlaceComputer(std::initializer_list<int> deckIndices) {
        for (int deckIndex : deckIndices) {
            int number = ai->GetEmptyDeckPosition();
            ASSERT_GE(number, 1) << "no room for " << deckIndex;
            DeckPosition* cell = ComputerCell(number);
            GameObject* unit = GameObject::Instantiate(board->_deckInfo[static_cast<size_t>(deckIndex)],
                                                       decks->t_DeckContainer, cell->transform().position(),
                                                       AIDeckManager::ComputerFacing());
            auto* info = unit->GetComponent<DeckInfo>();
            info->_myDeckAI->_deckUser = MyDeckAI::AI;
            info->DeckPosition = number;
            cell->DeckIndex = deckIndex;
            cell->haveDeckInfo = info;
            decks->dic_AIDeckInfo_Elemental.emplace_back(info, DeckManager::GetDeckElementalType(deckIndex));
        }
        Engine::Step();
    }
};

}  // namespace qm::test
