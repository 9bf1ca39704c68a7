#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// The lobby's shop tab: the free offers' countdowns and the shop's actions, which the shop's
// buttons call. It also holds the duel entry key count.
class UIShopManager : public Behaviour {
public:
    static constexpr int PENTA_BOX_PRICE = 120;  ///< gems
    static constexpr int PVP_KEY_PRICE = 55;     ///< gems
    static constexpr int REWARD_PENTA_BOX = 1;   ///< pending video reward: the free box
    static constexpr int REWARD_PVP_KEY = 11;    ///< pending video reward: the free key

    Label* lbl_FreePentaAdsTime = nullptr;
    Label* lbl_FreeKeyAdsItem = nullptr;
    GameObject* g_FreePentaNotice = nullptr;
    GameObject* g_FreeKeyNotice = nullptr;
    std::array<Label*, 4> lbl_JewelPackPrice{};  ///< each gem pack's price, as its card shows it

    // Duel entry keys held.
    static int GAMEKEY_PVP();
    static void GAMEKEY_PVP(int value);

    // Shows the rewarded video that pays a free offer (REWARD_PENTA_BOX or REWARD_PVP_KEY). The
    // ad manager plugs itself in here; without one nothing is shown and the offer stays available.
    static inline std::function<void(int)> m_ShowRewardedVideo;
    // A watched video's reward is about to be granted: the shop's offers wait for it.
    static inline bool m_bVideoRewardPending = false;
    static constexpr int kRewardPendingText = 123;

    // The shop's buttons.
    static void ShowFreePentaBox();       ///< a free penta box for a video, once per ten minutes
    static void OfferPentaBox();          ///< asks to confirm BuyPentaBox, with its price
    static void BuyPentaBox();            ///< a penta box for 120 gems
    static void ShowFreePvpKey();         ///< a free duel key for a video, once per ten minutes
    static void OfferPvpKey();            ///< asks to confirm BuyPvpKey, with its price
    static void BuyPvpKey();              ///< a duel key for 55 gems
    static void BuyJewelPack(int _pack);  ///< the confirmation of gem pack 1 to 4

    // The countdown text of a free offer: whole minutes and seconds left, two digits each.
    static std::string RemainTimeText(float _time);

    void OnEnable() override;
    void Update() override;

private:
    static void ShowToast(int _textIndex);
    static bool HasFreeInventory();
    // True, with a word, while a video's reward is on its way.
    static bool WaitForReward();
    // The refusals a purchase for gems would meet, said before the player is asked to confirm it.
    static bool RefusedForGems(int _price, bool _needsRoom);
    static void AskToConfirm(int _confirm, int _text, int _price);
    // A free offer's line: its countdown, or that its reward is on its way.
    static std::string FreeOfferText(float _time, int _reward);
};

}  // namespace qm
