/*
 * Builds the shop tab's objects in one pass and hands the parts that change later to the
 * components that run them. A UIShopManager goes on the tab first, because the offer rows and gem
 * packs then store their time labels, notice marks and price labels in its fields. Presses on
 * offers go to functions of UIShopManager, while the two box slots each get a UIShopBoxOpen that
 * points at one shared set of window objects. Creation order is also drawing order, so the rows
 * come before the odds popup and the box window. A UIManager above the tab, if there is one,
 * receives the shop and both box components.
 */
#include "scenes/LobbyShopTab.h"

#include <array>
#include <string>

#include "effects/Celebration.h"
#include "platform/AdsClient.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "progression/PriceManager.h"
#include "progression/ShopPopup.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "scenes/Widgets.h"
#include "services/OddsText.h"
#include "shell/UIManager.h"
#include "shell/UI_Localization_UITEXT.h"

namespace qm {
namespace {

using W = Widgets;

// The backdrops sit at this depth, the boxes and the odds popup's close button at 21, and the box
// window's other buttons at 22. The shop's own buttons use depth 1, so an open window covers them.
constexpr int kBoxWindowDepth = 20;  ///< the box window takes touches over every tab and popup

// Starts at the object itself and climbs through its parents to the nearest UIManager. The result
// is null when there is none, so callers test it before registering anything.
UIManager* SceneUIManager(GameObject* object) {
    for (GameObject* at = object; at != nullptr; at = at->parent()) {
        if (auto* ui = at->GetComponent<UIManager>()) return ui;
    }
    return nullptr;
}

// The face sprite goes on the button's own object, not on a child, so icons and labels added later
// as children are drawn over it.
GameObject* FaceButton(const std::string& name, GameObject* parent, Vector2 position, const std::string& face,
                       int width, int height, std::function<void()> onClick) {
    GameObject* button = W::Button(name, parent, position, width, height, 1, std::move(onClick));
    W::AddSprite(button, face, width, height);
    return button;
}

constexpr int kOfferWidth = 330;  ///< a box or key button
constexpr int kOfferHeight = 190;
// Half the distance between the two offers of a row. With a width of 330 each offer runs from 7 to
// 337 on its side, which leaves a gap of 14 in the middle and stays inside the 360 of half a
// screen.
constexpr float kOfferX = 172.0f;

// Starts hidden, and the caller stores it in a UIShopManager field so it can be switched on later.
// Its centre at 145, 75 with half a size of 18 keeps it just inside the offer's corner at 165, 95.
GameObject* Notice(GameObject* parent) {
    GameObject* mark = W::Picture("Notice", parent, {145.0f, 75.0f}, "icon_notice", 36, 36)->gameObject;
    mark->SetActive(false);
    return mark;
}

// The price is plain text written once at build time, so it does not follow a later change by
// itself.
void PriceTag(GameObject* parent, const std::string& price) {
    W::Picture("Icon_Jewel", parent, {-32.0f, -45.0f}, "icon_crystal", 34, 34);
    W::Sized(W::Text("Label_Price", parent, {22.0f, -45.0f}, price), 30.0f, 110.0f);
}

// Who may come out of a box and at what chance: the window behind the info button.
void BuildBoxInfo(GameObject* tabRoot, GameObject* pentaRow) {
    // The popup hangs under the tab, while its open button hangs under the row. The button
    // therefore stays usable while the popup is hidden.
    GameObject* popup = W::Panel("Popup_BoxInfo", tabRoot, {0.0f, 0.0f});
    W::Backdrop("Backdrop", popup, kBoxWindowDepth);
    W::Picture("BG", popup, {0.0f, 20.0f}, "popup_bg", 640, 680);
    W::Sized(W::Caption("Label_Title", popup, {0.0f, 300.0f}, 26), 32.0f, 560.0f);
    W::Sized(W::Caption("Label_Free", popup, {-110.0f, 160.0f}, 27), 30.0f, 220.0f);
    // The tier range is fixed text here, but the odds below it come from OddsText. A change to
    // what a box can hold has to be made in both places.
    W::Sized(W::Text("Label_FreeTiers", popup, {120.0f, 160.0f}, "1 - 2"), 30.0f, 160.0f);
    W::Localised(W::Sized(W::Text("Label_FreeOdds", popup, {0.0f, 95.0f}), 26.0f, 600.0f),
                 [] { return OddsText::BoxOdds(UIShopBoxOpen::FREE_BOX); });
    W::Sized(W::Caption("Label_Box", popup, {-110.0f, 10.0f}, 25), 30.0f, 220.0f);
    W::Sized(W::Text("Label_BoxTiers", popup, {120.0f, 10.0f}, "2 - 4"), 30.0f, 160.0f);
    W::Localised(W::Sized(W::Text("Label_BoxOdds", popup, {0.0f, -90.0f}), 26.0f, 600.0f),
                 [] { return OddsText::BoxOdds(UIShopBoxOpen::BOUGHT_BOX); });
    GameObject* close = W::Blocker("Button_Close", popup, {0.0f, -230.0f}, 200, 80, kBoxWindowDepth + 1);
    W::Picture("Face", close, {0.0f, 0.0f}, "btn_yellow", 200, 80);
    W::Sized(W::Caption("Label", close, {0.0f, 0.0f}, 23), 30.0f, 176.0f);
    // The same component serves both ends: g_Window names the window a close button belongs to,
    // and g_Popup below names the popup an open button leads to.
    close->AddComponent<ShopPopup>()->g_Window = popup;
    popup->SetActive(false);

    // At the row title's right end, above the bought box.
    GameObject* open = W::Blocker("Button_BoxInfo", pentaRow, {300.0f, 140.0f}, 80, 80, 1);
    W::Picture("Icon", open, {0.0f, 0.0f}, "icon_info", 48, 48);
    open->AddComponent<ShopPopup>()->g_Popup = popup;
}

// The two box slots share one window and one result card: slot 1 the free box, slot 11 the bought.
void BuildBoxWindow(GameObject* parent, UIManager* ui) {
    // The parts below are siblings in one window, so each can be shown or hidden without touching
    // the others.
    GameObject* window = W::Panel("ShopBoxWindow", parent, {0.0f, 0.0f});
    W::Backdrop("Backdrop", window, kBoxWindowDepth);
    GameObject* reward01 = W::Panel("BoxReward01", window, {0.0f, 60.0f});
    GameObject* reward11 = W::Panel("BoxReward11", window, {0.0f, 60.0f});
    GameObject* openBox = W::Picture("OpenBox", window, {0.0f, 60.0f}, "box_open", 300, 300)->gameObject;
    GameObject* card = W::Panel("OpenCard", window, {0.0f, 80.0f});
    card->AddComponent<Celebration>();  // the item revealed, by the tier its frame shows
    Sprite* background = W::Picture("BG", card, {0.0f, 0.0f}, "bg_bronze", 240, 320);
    Sprite* item = W::Picture("Item", card, {0.0f, 20.0f}, "", 170, 170);
    Sprite* type = W::Picture("Type", card, {-80.0f, 105.0f}, "icon_archer", 44, 44);
    Sprite* tier = W::Picture("Tier", card, {0.0f, -110.0f}, "tier_01", 12, 18);
    // The sprite is 12 by 18, and this scale shows it at about 22 by 32.
    tier->transform().localScale = {1.8f, 1.8f, 1.0f};
    // The best item's frame and banner go round the card, over its edge.
    GameObject* best = W::Picture("BestEffect", card, {0.0f, 0.0f}, "fx_best", 320, 400)->gameObject;
    // The item in words under the card, clear of the best item's frame round it.
    Label* itemName = W::Sized(W::Text("lbl_ItemName", card, {0.0f, -225.0f}), 30.0f, 560.0f);
    Label* itemValues = W::Sized(W::Text("lbl_ItemValues", card, {0.0f, -285.0f}), 24.0f, 560.0f);
    // The card stands at 80, so the values line falls at 80 - 285 = -205 in the window. This
    // button's top edge is at -300 + 45 = -255, clear below it.
    GameObject* hide = W::Blocker("HideResultBox", window, {0.0f, -300.0f}, 260, 90, kBoxWindowDepth + 2);
    W::Picture("Face", hide, {0.0f, 0.0f}, "btn_yellow", 260, 90);
    W::Sized(W::Caption("Label", hide, {0.0f, 0.0f}, 23), 32.0f, 236.0f);
    // Under a box that cannot open for lack of room: why, and the way out of the window.
    GameObject* noRoom = W::Panel("NoRoom", window, {0.0f, -190.0f});
    W::Sized(W::Caption("Label_NoRoom", noRoom, {0.0f, 0.0f}, UIShopBoxOpen::kNoRoomText), 28.0f, 640.0f);
    // Its panel stands at -190, so the button lands at -190 - 110 = -300, the same place and depth
    // as HideResultBox. Showing both at once would leave two touch areas on one spot.
    GameObject* close = W::Blocker("Button_CloseBox", noRoom, {0.0f, -110.0f}, 260, 90, kBoxWindowDepth + 2);
    W::Picture("Face", close, {0.0f, 0.0f}, "btn_yellow", 260, 90);
    W::Sized(W::Caption("Label", close, {0.0f, 0.0f}, 23), 32.0f, 236.0f);

    // Both components get the same pointers, except for BoxIndex and the object they sit on. A new
    // shared part must be assigned here for both slots.
    for (int slot : {UIShopBoxOpen::FREE_BOX, UIShopBoxOpen::BOUGHT_BOX}) {
        GameObject* closed = slot == UIShopBoxOpen::FREE_BOX ? reward01 : reward11;
        GameObject* press = W::Blocker("Box", closed, {0.0f, 0.0f}, 300, 300, kBoxWindowDepth + 1);
        W::Picture("Face", press, {0.0f, 0.0f}, slot == UIShopBoxOpen::FREE_BOX ? "box_free" : "box_penta",
                   300, 300);
        auto* box = press->AddComponent<UIShopBoxOpen>();
        box->BoxIndex = slot;
        box->g_BoxReward01 = reward01;
        box->g_BoxReward11 = reward11;
        box->g_OpenBox = openBox;
        box->g_OpenCard = card;
        box->g_BoxResultBestEffect = best;
        box->g_HideButton = hide;
        box->g_NoRoom = noRoom;
        box->sprite_WarriorType = type;
        box->sprite_ItemImage = item;
        box->sprite_Tier = tier;
        box->sprite_ItemBG = background;
        box->lbl_ItemName = itemName;
        box->lbl_ItemValues = itemValues;
        // The index is the slot number itself, 1 or 11, not a position counted from zero.
        if (ui != nullptr) ui->_uiShopBoxOpen[slot] = box;
    }
    // One component can serve both buttons because the two slots share the window's objects. The
    // handlers keep a raw pointer to it, so the free box must live as long as these buttons, which
    // it does under the same window.
    UIShopBoxOpen* freeBox = reward01->GetComponentInChildren<UIShopBoxOpen>(true);
    hide->AddComponent<Button>()->onClick.push_back([freeBox] { freeBox->HideResultBox(); });
    close->AddComponent<Button>()->onClick.push_back([freeBox] { freeBox->CloseWaitingBox(); });

    // The parts are switched off one by one as well as the window. Turning the window on later
    // shows just the backdrop until a part is switched on too.
    for (GameObject* hidden : {reward01, reward11, openBox, card, best, hide, noRoom, window})
        hidden->SetActive(false);
}

void BuildJewelPacks(GameObject* tabRoot, UIShopManager* shop) {
    struct Pack {
        const char* amount;
        const char* korean;  ///< the scene's own price text, kept on Korean devices
        PriceManager::PriceType type;
    };
    // The order matters: entry i becomes pack i + 1, which picks the button's name, its icon and
    // the number passed to BuyJewelPack.
    const std::array<Pack, 4> packs = {{{"330", "₩3,300", PriceManager::GEM01},
                                        {"1,320", "₩11,000", PriceManager::GEM02},
                                        {"4,290", "₩33,000", PriceManager::GEM03},
                                        {"7,700", "₩55,000", PriceManager::GEM04}}};
    // Four across the screen's whole width: the amount's line is the widest text each must hold.
    GameObject* row = W::Panel("Jewels", tabRoot, {0.0f, -330.0f});
    for (size_t i = 0; i < packs.size(); ++i) {
        const int pack = static_cast<int>(i) + 1;
        // Centres fall at -264, -88, 88 and 264. At a width of 170 that leaves gaps of 6 and outer
        // edges at 349, inside the 360 of half a screen.
        const float x = -264.0f + 176.0f * static_cast<float>(i);
        GameObject* button =
            FaceButton("SHOP_BUY_JEWEL0" + std::to_string(pack), row, {x, 0.0f}, "shop_jewel", 170, 230,
                       [pack] { UIShopManager::BuyJewelPack(pack); });
        W::Picture("Icon", button, {0.0f, 45.0f}, "icon_jewel0" + std::to_string(pack), 96, 96);
        Label* amount = W::Sized(W::Caption("Label_Amount", button, {0.0f, -30.0f}, 32), 23.0f, 156.0f);
        // Caption has just added this component, so the lookup finds it. The amount goes into
        // value01 and the wording around it stays with the text table.
        amount->gameObject->GetComponent<UI_Localization_UITEXT>()->value01 = packs[i].amount;
        auto* price = button->AddComponent<PriceManager>();
        price->_PriceType = packs[i].type;
        price->lb_Price =
            W::Sized(W::Text("Label_Price", button, {0.0f, -75.0f}, packs[i].korean), 28.0f, 156.0f);
        // Each button holds the full list in pack order, and _PriceType tells which pack the
        // button is for.
        price->s_Price = {"$2.99", "$9.99", "$29.99", "$49.99"};
        // The shop and the PriceManager hold the same label, so a price written by either replaces
        // the other's.
        shop->lbl_JewelPackPrice[i] = price->lb_Price;
    }
}

}  // namespace

// The tab object must exist, since it is used without a check. A missing UIManager is allowed and
// just leaves the shop and the boxes unregistered.
void BuildLobbyShopTab(GameObject* tabRoot) {
    UIManager* ui = SceneUIManager(tabRoot);
    // The free offers show a video's play mark only where a video really pays for them.
    const std::string free = AdsClient::Current().ShowsVideos() ? "_free" : "_gift";
    auto* shop = tabRoot->AddComponent<UIShopManager>();
    if (ui != nullptr) ui->_uiShopManager = shop;
    W::Sized(W::Caption("Label_Title", tabRoot, {0.0f, 465.0f}, 42), 40.0f, 600.0f);

    // Two rows of offers, each a free one on the left and a bought one on the right, under its title.
    GameObject* pentaRow = W::Panel("PentaBox", tabRoot, {0.0f, 255.0f});
    W::Sized(W::Caption("Label_PentaBox", pentaRow, {0.0f, 140.0f}, 25), 30.0f, 480.0f);
    // The suffix makes the face shop_box_free or shop_box_gift. The press handler is the same in
    // both cases.
    GameObject* freeBox = FaceButton("SHOP_ADS_PENTA", pentaRow, {-kOfferX, 0.0f}, "shop_box" + free,
                                     kOfferWidth, kOfferHeight, UIShopManager::ShowFreePentaBox);
    W::Sized(W::Caption("Label_Free", freeBox, {0.0f, 30.0f}, 27), 32.0f, 300.0f);
    shop->lbl_FreePentaAdsTime = W::Sized(W::Text("Label_Time", freeBox, {0.0f, -45.0f}), 22.0f, 306.0f);
    shop->g_FreePentaNotice = Notice(freeBox);
    GameObject* boughtBox = FaceButton("SHOP_BUY_PENTA", pentaRow, {kOfferX, 0.0f}, "shop_box", kOfferWidth,
                                       kOfferHeight, UIShopManager::OfferPentaBox);
    W::Sized(W::Caption("Label_Box", boughtBox, {0.0f, 30.0f}, 25), 32.0f, 300.0f);
    PriceTag(boughtBox, std::to_string(UIShopManager::PENTA_BOX_PRICE));

    // This row's title lands at -15 + 125 = 110, below the box offers, which end at 255 - 95 =
    // 160.
    GameObject* keyRow = W::Panel("PvpKey", tabRoot, {0.0f, -15.0f});
    W::Sized(W::Caption("Label_Key", keyRow, {0.0f, 125.0f}, 30), 30.0f, 680.0f);
    GameObject* freeKey = FaceButton("SHOP_ADS_PVPKEY", keyRow, {-kOfferX, 0.0f}, "shop_key" + free,
                                     kOfferWidth, kOfferHeight, UIShopManager::ShowFreePvpKey);
    W::Sized(W::Caption("Label_Free", freeKey, {0.0f, 30.0f}, 27), 32.0f, 300.0f);
    shop->lbl_FreeKeyAdsItem = W::Sized(W::Text("Label_Time", freeKey, {0.0f, -45.0f}), 22.0f, 306.0f);
    shop->g_FreeKeyNotice = Notice(freeKey);
    GameObject* boughtKey = FaceButton("SHOP_BUY_PVPKEY", keyRow, {kOfferX, 0.0f}, "shop_key", kOfferWidth,
                                       kOfferHeight, UIShopManager::OfferPvpKey);
    W::Sized(W::Caption("Label_Key", boughtKey, {0.0f, 30.0f}, 29), 32.0f, 300.0f);
    PriceTag(boughtKey, std::to_string(UIShopManager::PVP_KEY_PRICE));

    BuildJewelPacks(tabRoot, shop);
    // After every row: what is made later is drawn over what came before.
    BuildBoxInfo(tabRoot, pentaRow);
    // Placed beside the tab so that hiding the tab does not hide an open box. A tab without a
    // parent holds the window itself.
    BuildBoxWindow(tabRoot->parent() != nullptr ? tabRoot->parent() : tabRoot, ui);
}

}  // namespace qm
