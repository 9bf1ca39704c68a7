#include "scenes/BattleBoard.h"

#include <string>

#include "battle/ButtonManager.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "scenes/UnitTemplates.h"

namespace qm {

namespace {

// UI coordinates: origin at the screen's centre, the board's controls along the bottom.
constexpr float kSlotY = -560.0f;
constexpr float kSlotX[3] = {-120.0f, 0.0f, 120.0f};
constexpr Vector2 kSlotSize{110.0f, 110.0f};
constexpr float kSlotPriceY = -45.0f;  ///< below the slot's centre

constexpr Vector2 kGoldButtonPosition{-290.0f, -560.0f};
constexpr Vector2 kGoldButtonSize{120.0f, 110.0f};
constexpr float kGoldPayY = 25.0f;
constexpr float kGoldPriceY = -35.0f;

constexpr float kElementY = -430.0f;
constexpr float kElementX[4] = {-270.0f, -90.0f, 90.0f, 270.0f};
constexpr Vector2 kElementSize{160.0f, 90.0f};
constexpr float kElementLevelY = 20.0f;
constexpr float kElementPriceY = -25.0f;

constexpr const char* kAtlas = "Battle";
constexpr const char* kElementNames[4] = {"Ice", "Poison", "Fire", "Light"};
constexpr const char* kElementKeys[4] = {"ICE", "POISON", "FIRE", "LIGHT"};

GameObject* UIObject(const std::string& name, GameObject* parent, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = {position.x, position.y, 0.0f};
    return object;
}

// A pressable picture: its touch rectangle is the picture's size.
GameObject* Pad(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                const std::string& spriteName) {
    GameObject* object = UIObject(name, parent, position);
    auto* picture = object->AddComponent<Sprite>();
    picture->atlas = kAtlas;
    picture->spriteName = spriteName;
    picture->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    object->AddComponent<BoxCollider>()->size = {size.x, size.y, 1.0f};
    return object;
}

Label* Text(const std::string& name, GameObject* parent, Vector2 position) {
    return UIObject(name, parent, position)->AddComponent<Label>();
}

}  // namespace

UIDeckManager* BuildBattleBoard(GameObject* uiRoot) {
    GameObject* root = UIObject("UIDeckManager", uiRoot, {0.0f, 0.0f});
    auto* board = root->AddComponent<UIDeckManager>();
    for (const auto& row : UIDeckManager::DECK_INDEX) {
        for (int deckIndex : row)
            board->_deckInfo[static_cast<size_t>(deckIndex)] = UnitTemplates::Make(deckIndex);
    }

    // Named after the array that holds them, so a script presses "_uiDeckInfo/0".
    GameObject* slots = UIObject("_uiDeckInfo", root, {0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* pad = Pad(std::to_string(i), slots, {kSlotX[i], kSlotY}, kSlotSize, "btn_summon");
        auto* slot = pad->AddComponent<UIDeckInfo>();
        slot->_uiDeckManager = board;
        slot->DeckSlot = i + 1;
        slot->lbl_DeckMakePrice = Text("lbl_DeckMakePrice", pad, {0.0f, kSlotPriceY});
        board->_uiDeckInfo[i] = slot;
    }

    GameObject* goldPad = Pad("GOLD_UPGRADE", root, kGoldButtonPosition, kGoldButtonSize, "btn_gold_upgrade");
    auto* goldButton = goldPad->AddComponent<ButtonManager>();
    goldButton->_buttonType = ButtonManager::GOLD_UPGRADE;
    goldButton->_uiDeckManager = board;
    board->lbl_GetGold = Text("lbl_GetGold", goldPad, {0.0f, kGoldPayY});
    board->lbl_GetGoldUpgradePrice = Text("lbl_GetGoldUpgradePrice", goldPad, {0.0f, kGoldPriceY});

    for (int element = 0; element < 4; ++element) {
        // Four buttons of one type: each under a parent named after its element ("FIRE/ELEMENTAL_UPGRADE").
        GameObject* place = UIObject(kElementKeys[element], root, {kElementX[element], kElementY});
        GameObject* pad = Pad("ELEMENTAL_UPGRADE", place, {0.0f, 0.0f}, kElementSize,
                              std::string("btn_upgrade_") + kElementNames[element]);
        auto* button = pad->AddComponent<ButtonManager>();
        button->_buttonType = ButtonManager::ELEMENTAL_UPGRADE;
        button->_uiDeckManager = board;
        button->index = element + 1;
        board->lbl_Elemental_Lv[element] = Text("lbl_Elemental_Lv", pad, {0.0f, kElementLevelY});
        board->lbl_Elemental_Price[element] = Text("lbl_Elemental_Price", pad, {0.0f, kElementPriceY});
    }
    return board;
}

}  // namespace qm
