#include "scenes/BattleBoard.h"

#include <string>

#include "battle/ButtonManager.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "scenes/UnitTemplates.h"
#include "scenes/Widgets.h"

namespace qm {

namespace {

using W = Widgets;

// UI coordinates: origin at the screen's centre. The board's controls fill the strip below the
// lowest lane (whose enemies reach down to about y -410) in two rows of four equal columns: the
// element upgrades, then the gold income and the three summon slots. Every button shows its price
// on its bottom line, beside a gold coin.
constexpr float kColumnX[4] = {-270.0f, -90.0f, 90.0f, 270.0f};
constexpr float kElementY = -474.0f;
constexpr Vector2 kElementSize{170.0f, 92.0f};
constexpr float kLowerRowY = -577.0f;
constexpr Vector2 kLowerSize{170.0f, 100.0f};

constexpr float kSummonX[3] = {kColumnX[1], kColumnX[2], kColumnX[3]};
constexpr Vector2 kGoldButtonPosition{kColumnX[0], kLowerRowY};

constexpr float kPriceY = -26.0f;  ///< the price line, below a lower-row button's centre
constexpr float kUpperY = 20.0f;   ///< what the button buys, above it
constexpr float kCoinX = -24.0f;   ///< the price's coin, left of the price
constexpr float kPriceX = 22.0f;
constexpr float kPriceRoom = 56.0f;  ///< from the coin to the button's edge

constexpr const char* kAtlas = "Battle";
constexpr const char* kElementNames[4] = {"Ice", "Poison", "Fire", "Light"};
constexpr const char* kElementKeys[4] = {"ICE", "POISON", "FIRE", "LIGHT"};

// A pressable picture: its touch rectangle is the picture's size.
GameObject* Pad(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                const std::string& spriteName) {
    GameObject* object = W::Picture(name, parent, position, spriteName, static_cast<int>(size.x),
                                    static_cast<int>(size.y), kAtlas)
                             ->gameObject;
    W::AddTouchArea(object, size.x, size.y);
    return object;
}

// A picture that only decorates: it takes no touches, so its button gets them.
void Icon(const std::string& name, GameObject* parent, Vector2 position, const std::string& spriteName,
          int side) {
    W::Picture(name, parent, position, spriteName, side, side, kAtlas);
}

}  // namespace

Vector2 BattleBoardGoldButtonPosition() {
    return kGoldButtonPosition;
}

Vector2 BattleBoardGoldButtonSize() {
    return kLowerSize;
}

UIDeckManager* BuildBattleBoard(GameObject* uiRoot) {
    GameObject* root = W::Panel("UIDeckManager", uiRoot, {0.0f, 0.0f});
    auto* board = root->AddComponent<UIDeckManager>();
    for (const auto& row : UIDeckManager::DECK_INDEX) {
        for (int deckIndex : row)
            board->_deckInfo[static_cast<size_t>(deckIndex)] = UnitTemplates::Make(deckIndex);
    }

    // Named after the array that holds them, so a script presses "_uiDeckInfo/0".
    GameObject* slots = W::Panel("_uiDeckInfo", root, {0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* pad = Pad(std::to_string(i), slots, {kSummonX[i], kLowerRowY}, kLowerSize, "btn_summon");
        auto* slot = pad->AddComponent<UIDeckInfo>();
        slot->_uiDeckManager = board;
        slot->DeckSlot = i + 1;
        // The slot keeps its unit a secret: it sells an archer or a wizard.
        Icon("SummonArcher", pad, {-28.0f, kUpperY}, "icon_archer", 44);
        Icon("SummonWizard", pad, {28.0f, kUpperY}, "icon_wizard", 44);
        Icon("PriceIcon", pad, {kCoinX, kPriceY}, "icon_gold", 30);
        slot->lbl_DeckMakePrice =
            W::Sized(W::Text("lbl_DeckMakePrice", pad, {kPriceX, kPriceY}), 30.0f, kPriceRoom);
        board->_uiDeckInfo[i] = slot;
    }

    GameObject* goldPad = Pad("GOLD_UPGRADE", root, kGoldButtonPosition, kLowerSize, "btn_gold_upgrade");
    auto* goldButton = goldPad->AddComponent<ButtonManager>();
    goldButton->_buttonType = ButtonManager::GOLD_UPGRADE;
    goldButton->_uiDeckManager = board;
    // What a kill pays, a coin "x 2", over what raising it costs.
    Icon("IncomeIcon", goldPad, {-36.0f, kUpperY}, "icon_gold", 40);
    board->lbl_GetGold = W::Sized(W::Text("lbl_GetGold", goldPad, {24.0f, kUpperY}), 32.0f, 74.0f);
    Icon("PriceIcon", goldPad, {kCoinX, kPriceY}, "icon_gold", 30);
    board->lbl_GetGoldUpgradePrice =
        W::Sized(W::Text("lbl_GetGoldUpgradePrice", goldPad, {kPriceX, kPriceY}), 30.0f, kPriceRoom);

    for (int element = 0; element < 4; ++element) {
        // Four buttons of one type: each under a parent named after its element ("FIRE/ELEMENTAL_UPGRADE").
        GameObject* place = W::Panel(kElementKeys[element], root, {kColumnX[element], kElementY});
        GameObject* pad = Pad("ELEMENTAL_UPGRADE", place, {0.0f, 0.0f}, kElementSize,
                              std::string("btn_upgrade_") + kElementNames[element]);
        auto* button = pad->AddComponent<ButtonManager>();
        button->_buttonType = ButtonManager::ELEMENTAL_UPGRADE;
        button->_uiDeckManager = board;
        button->index = element + 1;
        // The element's mark tells the buttons apart without their colours; level over price beside it.
        Icon("ElementIcon", pad, {-52.0f, 0.0f}, "elements0" + std::to_string(element + 1), 56);
        board->lbl_Elemental_Lv[element] =
            W::Sized(W::Text("lbl_Elemental_Lv", pad, {28.0f, 20.0f}), 28.0f, 96.0f);
        Icon("PriceIcon", pad, {6.0f, -22.0f}, "icon_gold", 26);
        board->lbl_Elemental_Price[element] =
            W::Sized(W::Text("lbl_Elemental_Price", pad, {46.0f, -22.0f}), 26.0f, 48.0f);
    }
    return board;
}

}  // namespace qm
