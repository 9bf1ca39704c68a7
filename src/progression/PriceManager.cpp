#include "progression/PriceManager.h"

#include "platform/Label.h"
#include "progression/UserInfo.h"

namespace qm {

void PriceManager::PriceApply() {
    if (lb_Price == nullptr || UserInfo::m_szUserLanguage == "Korean") return;
    const auto entry = static_cast<size_t>(_PriceType);
    // A type the scene gave no price keeps the label's own text rather than going blank.
    if (entry < s_Price.size()) lb_Price->SetText(s_Price[entry]);
}

}  // namespace qm
