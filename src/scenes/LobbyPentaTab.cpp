#include "scenes/LobbyPentaTab.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonInfoPopup.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIPentagonPieceInfo.h"
#include "scenes/Widgets.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

using W = Widgets;

constexpr int kEntryDepth = 1;
constexpr int kMenuDepth = 5;
constexpr int kPopupDepth = 10;

// The inventory shows all 60 places at once, eight to a row, between its header and the tab bar.
constexpr int kPerRow = 8;
constexpr float kCellWidth = 84.0f;
constexpr float kCellHeight = 79.0f;
constexpr int kEntryWidth = 80;
constexpr int kEntryHeight = 76;
constexpr float kHeaderY = 180.0f;

void Scale(GameObject* object, float factor) {
    object->transform.localScale = {factor, factor, 1.0f};
}

// One inventory entry showing item `index`: its picture, type, tier, the equipped mark and the
// new-item badge.
Template EntryTemplate(int index) {
    return [index]() {
        GameObject* root = W::Blocker("Penta_" + std::to_string(index), nullptr, {0.0f, 0.0f}, kEntryWidth,
                                      kEntryHeight, kEntryDepth);
        auto* entry = root->AddComponent<UIPentagonInfo>();
        entry->Index = index;
        PentagonData::SetPentaImage(W::Picture("Image", root, {0.0f, 2.0f}, "", 70, 70), index);
        PentagonData::SetPentaWarriorType(W::Picture("Type", root, {-28.0f, 26.0f}, "", 22, 22), index);
        PentagonData::SetPentaTierImage(W::Picture("Tier", root, {0.0f, -30.0f}, "", 12, 18), index);
        entry->g_EquipImage = W::Picture("Equip", root, {28.0f, 26.0f}, "icon_equip", 24, 24)->gameObject;
        entry->g_EquipImage->SetActive(false);
        entry->g_NewImage = W::Picture("New", root, {-24.0f, -28.0f}, "icon_new", 32, 18)->gameObject;
        entry->g_NewImage->SetActive(false);
        return root;
    };
}

void BuildEquipment(UIPentagonManager* screen, GameObject* root) {
    // The six slots in one row under the player panel, so the inventory keeps most of the screen.
    GameObject* slots = W::Panel("EquipSlots", root, {0.0f, 450.0f});
    for (int slot = 1; slot <= 6; ++slot) {
        float x = -280.0f + 112.0f * static_cast<float>(slot - 1);
        GameObject* frame = W::Panel("Slot0" + std::to_string(slot), slots, {x, 0.0f});
        W::Picture("Frame", frame, {0.0f, 0.0f}, "slot_frame", 100, 100);
        auto* piece = frame->AddComponent<UIPentagonPieceInfo>();
        piece->sprite_Image = W::Picture("Image", frame, {0.0f, 0.0f}, "", 84, 84);
        piece->sprite_Image->gameObject->SetActive(false);
        screen->_uiPentagonPieceInfo[static_cast<size_t>(slot - 1)] = piece;
    }

    // Two columns under the slots: the equipped options on the left, the set bonuses on the right.
    // Texts are centred, so each stands to the right of its icon with room for the longest line.
    W::Sized(W::Caption("EquipOptionTitle", root, {-190.0f, 378.0f}, 48), 26.0f, 300.0f);
    GameObject* options = W::Panel("OptionGrid", root, {-320.0f, 348.0f});
    screen->_OptionGrid = options->AddComponent<Grid>();
    screen->_OptionGrid->arrangement = Grid::Arrangement::Vertical;
    screen->_OptionGrid->cellHeight = 27.0f;
    for (int option = 1; option <= 6; ++option) {
        GameObject* row = W::Panel("Option0" + std::to_string(option), options, {0.0f, 0.0f});
        screen->sprite_OptionIcon[static_cast<size_t>(option - 1)] =
            W::Picture("Icon", row, {0.0f, 0.0f}, "icon_archer", 24, 24);
        screen->lbl_OptionText[static_cast<size_t>(option - 1)] =
            W::Sized(W::Text("Text", row, {135.0f, 0.0f}), 23.0f, 250.0f);
        row->SetActive(false);
    }

    static constexpr int kSetTitles[2] = {49, 50};
    for (size_t set = 0; set < 2; ++set) {
        GameObject* row = W::Panel("SetOption0" + std::to_string(set + 1), root,
                                   {185.0f, 378.0f - 84.0f * static_cast<float>(set)});
        W::Sized(W::Caption("Title", row, {0.0f, 0.0f}, kSetTitles[set]), 26.0f, 330.0f);
        screen->g_NoSetOptionText[set] =
            W::Sized(W::Caption("NoSet", row, {0.0f, -34.0f}, 38), 23.0f, 330.0f)->gameObject;
        screen->lbl_SetOptionText[set] = W::Sized(W::Text("Text", row, {20.0f, -34.0f}), 23.0f, 270.0f);
        // Far enough left of the text's centre to clear the longest bonus line.
        screen->sprite_SetOptionIcon[set] =
            W::Picture("Icon", screen->lbl_SetOptionText[set]->gameObject, {-150.0f, 0.0f}, "", 28, 28);
        screen->lbl_SetOptionText[set]->gameObject->SetActive(false);
    }
}

void BuildInventory(UIPentagonManager* screen, GameObject* root) {
    W::Sized(W::Caption("InventoryTitle", root, {-280.0f, kHeaderY}, 43), 30.0f, 110.0f);
    screen->lbl_PentaHaveCount =
        W::Sized(W::Text("HaveCount", root, {-170.0f, kHeaderY}, "0/60"), 30.0f, 100.0f);

    GameObject* scroll = W::Panel("Scroll", root, {0.0f, kHeaderY - 85.0f});
    screen->_scrollView_Slot = scroll->AddComponent<ScrollView>();
    const float firstX = -kCellWidth * static_cast<float>(kPerRow - 1) * 0.5f;
    GameObject* slots = W::Panel("Slots", scroll, {firstX, 0.0f});
    screen->_SlotParent = slots->AddComponent<Grid>();
    screen->_SlotParent->cellWidth = kCellWidth;
    screen->_SlotParent->cellHeight = kCellHeight;
    screen->_SlotParent->maxPerLine = kPerRow;

    for (int index = 100; index < 1000; ++index) {
        if (PentagonData::IsPentaIndex(index))
            screen->_uiPentagonInfo[static_cast<size_t>(index)] = EntryTemplate(index);
    }
}

void BuildFilter(UIPentagonManager* screen, GameObject* root) {
    GameObject* button = W::Button("SortButton", root, {300.0f, kHeaderY}, 80, 80, kEntryDepth,
                                   [screen] { screen->ShowSortList(); });
    screen->sprite_SortImage = W::AddSprite(button, "icon_all", 64, 64);

    // The menu opens along the header row, left of the filter button. It stays off the inventory:
    // the entries are made after it and would be drawn over it. Its panel takes the touches between
    // the choices.
    constexpr float kChoiceStep = 84.0f;
    GameObject* menu = W::Panel("SortList", root, {300.0f - kChoiceStep * 4.0f, kHeaderY});
    screen->g_SortList = menu;
    constexpr int kMenuWidth = static_cast<int>(kChoiceStep * 7.0f) + 12;
    W::AddSprite(W::Blocker("BG", menu, {0.0f, 0.0f}, kMenuWidth, 96, kMenuDepth - 1), "popup_bg", kMenuWidth,
                 96);
    struct Choice {
        const char* name;
        const char* sprite;
        void (UIPentagonManager::*pick)();
    };
    static constexpr Choice kChoices[7] = {
        {"Sort_ALL", "icon_all", &UIPentagonManager::SetSort_ALL},
        {"Sort_01", "icon_pc06", &UIPentagonManager::SetSort_01},
        {"Sort_02", "icon_pc01", &UIPentagonManager::SetSort_02},
        {"Sort_03", "icon_pc02", &UIPentagonManager::SetSort_03},
        {"Sort_04", "icon_pc03", &UIPentagonManager::SetSort_04},
        {"Sort_05", "icon_pc04", &UIPentagonManager::SetSort_05},
        {"Sort_06", "icon_pc05", &UIPentagonManager::SetSort_06},
    };
    for (size_t k = 0; k < 7; ++k) {
        const Choice& choice = kChoices[k];
        GameObject* item = W::Button(choice.name, menu, {kChoiceStep * (static_cast<float>(k) - 3.0f), 0.0f},
                                     80, 80, kMenuDepth, [screen, pick = choice.pick] { (screen->*pick)(); });
        W::AddSprite(item, choice.sprite, 64, 64);
        // The chosen filter is underlined, so its icon stays in sight.
        screen->g_SortSelectImage[k] =
            W::Picture("Select", item, {0.0f, -38.0f}, "select_mark", 64, 8)->gameObject;
        screen->g_SortSelectImage[k]->SetActive(k == 0);
    }
    menu->SetActive(false);
}

// The popup is a window of the lobby's own, beside the tab: inside the tab the inventory entries,
// made when the tab opens, would be drawn over it.
void BuildPopup(UIPentagonManager* screen, GameObject* root) {
    GameObject* popupObject =
        W::Backdrop("PentaInfoPopup", root->parent() != nullptr ? root->parent() : root, kPopupDepth);
    W::Picture("BG", popupObject, {0.0f, 0.0f}, "popup_bg", 620, 780);
    auto* popup = popupObject->AddComponent<UIPentagonInfoPopup>();
    popup->_uiPentagonManager = screen;
    screen->_uiPentagonInfoPopup = popup;

    // The item with its type and tier on top, its name, then its three option lines, each under
    // the heading it belongs to, and the actions along the bottom.
    W::Sized(W::Caption("Title", popupObject, {0.0f, 320.0f}, 47), 34.0f, 560.0f);
    popup->sprite_PentaImage = W::Picture("Image", popupObject, {0.0f, 146.0f}, "", 150, 150);
    popup->sprite_PentaWarriorType = W::Picture("Type", popupObject, {-110.0f, 192.0f}, "", 44, 44);
    popup->sprite_PentaGrade = W::Picture("Tier", popupObject, {0.0f, 56.0f}, "", 12, 18);
    Scale(popup->sprite_PentaGrade->gameObject, 1.6f);
    popup->lbl_PentalName = W::Sized(W::Text("Name", popupObject, {0.0f, 22.0f}), 32.0f, 560.0f);
    popup->sprite_OptionWarriorType01 =
        W::Picture("OptionType01", popupObject, {-240.0f, -28.0f}, "", 32, 32);
    popup->lbl_Option01 = W::Sized(W::Text("Option01", popupObject, {0.0f, -28.0f}), 28.0f, 420.0f);
    W::Sized(W::Caption("SetTitle01", popupObject, {0.0f, -72.0f}, 49), 24.0f, 560.0f)->color = {0.7f, 0.8f,
                                                                                                 1.0f, 1.0f};
    popup->sprite_OptionWarriorType02 =
        W::Picture("OptionType02", popupObject, {-240.0f, -106.0f}, "", 32, 32);
    popup->lbl_Option02 = W::Sized(W::Text("Option02", popupObject, {0.0f, -106.0f}), 28.0f, 420.0f);
    W::Sized(W::Caption("SetTitle02", popupObject, {0.0f, -150.0f}, 50), 24.0f, 560.0f)->color = {0.7f, 0.8f,
                                                                                                  1.0f, 1.0f};
    popup->sprite_OptionElementalType03 =
        W::Picture("OptionElement03", popupObject, {-240.0f, -184.0f}, "", 32, 32);
    popup->lbl_Option03 = W::Sized(W::Text("Option03", popupObject, {0.0f, -184.0f}), 28.0f, 420.0f);

    constexpr float kActionsY = -300.0f;
    popup->g_EquipButton = W::Faced(W::Button("SetEquip", popupObject, {-180.0f, kActionsY}, 200, 90,
                                              kPopupDepth + 1, [popup] { popup->SetEquip(); }),
                                    "btn_yellow", 200, 90, 51);
    popup->g_ClearButton = W::Faced(W::Button("SetClear", popupObject, {-180.0f, kActionsY}, 200, 90,
                                              kPopupDepth + 1, [popup] { popup->SetClear(); }),
                                    "btn_yellow", 200, 90, 52);
    W::AddSprite(W::Button("SetRemove", popupObject, {0.0f, kActionsY}, 100, 90, kPopupDepth + 1,
                           [popup] { popup->SetRemove(); }),
                 "icon_trash", 64, 64);
    W::Faced(W::Button("CloseButton", popupObject, {180.0f, kActionsY}, 200, 90, kPopupDepth + 1,
                       [popupObject] { popupObject->SetActive(false); }),
             "btn_gray", 200, 90, 22);
    popupObject->SetActive(false);
}

}  // namespace

void BuildLobbyPentaTab(GameObject* tabRoot) {
    // The pictures' atlases are the lobby's; a lobby that names none gets the game's two.
    if (auto* ui = Engine::FindObjectOfType<UIManager>(true)) {
        if (ui->atals_Pentas[0].empty()) ui->atals_Pentas[0] = "Penta_Archer";
        if (ui->atals_Pentas[1].empty()) ui->atals_Pentas[1] = "Penta_Wizard";
    }

    auto* screen = tabRoot->AddComponent<UIPentagonManager>();
    // The record keeper of the lobby lives beside the tab, so it comes alive with the lobby even
    // while the tab is hidden.
    auto* data = GameObject::Create("PentagonData", tabRoot->parent())->AddComponent<PentagonData>();
    data->_uiPentagonManager = screen;
    screen->_pentagonData = data;

    BuildEquipment(screen, tabRoot);
    BuildInventory(screen, tabRoot);
    BuildFilter(screen, tabRoot);
    BuildPopup(screen, tabRoot);
}

}  // namespace qm
