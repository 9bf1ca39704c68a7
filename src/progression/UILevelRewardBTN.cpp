/*
 * Passes a press on to the track, which does all checking.
 */
#include "progression/UILevelRewardBTN.h"

#include "progression/UILevelReward.h"

namespace qm {

void UILevelRewardBTN::SetClick() {
    if (_uiLevelReward != nullptr) _uiLevelReward->GetReward(Index);
}

}  // namespace qm
