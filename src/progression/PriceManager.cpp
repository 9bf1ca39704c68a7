#include "progression/PriceManager.h"

#include "platform/Label.h"
#include "progression/UserInfo.h"
#include "services/PluginMng.h"
#include "shell/ExtraTexts.h"

namespace qm {

void PriceManager::PriceApply() {
    if (lb_Price == nullptr) return;
    // A pack no store can sell names no price.
    if (PluginMng::m_bPurchasingUnavailable) {
        lb_Price->SetText(ExtraTexts::Get(ExtraTexts::NOT_SOLD));
        return;
    }
    if (UserInfo::m_szUserLanguage == "Korean") return;
    const auto entry = static_cast<size_t>(_PriceType);
    // A type the scene gave no price keeps the label's own text rather than going blank.
    if (entry < s_Price.size()) lb_Price->SetText(s_Price[entry]);
}

}  // namespace qm
