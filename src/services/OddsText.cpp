/*
 * Turns the draw tables into readable chances. BoxGroups folds a box's table into runs, BoxOdds
 * writes a line for each run with the help of Percent, and SummonOdds works from the length of a
 * unit table row.
 */
#include "services/OddsText.h"

#include <cstdio>

#include "battle/UIDeckManager.h"
#include "progression/UIShopBoxOpen.h"
#include "shell/ExtraTexts.h"

namespace qm {

std::string OddsText::Percent(long long part, long long whole) {
    // Covers an empty table and avoids dividing by zero.
    if (whole <= 0) return "0%";
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    // 60.0000 is first cut to "60." and then loses the dot. The dot stops the trimming, so the
    // zero of 60 survives.
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out + "%";
}

std::vector<OddsText::Group> OddsText::BoxGroups(int boxIndex) {
    // Any index other than BOUGHT_BOX reads the 01 tables.
    const bool bought = boxIndex == UIShopBoxOpen::BOUGHT_BOX;
    const int* prob =
        bought ? UIShopBoxOpen::PENTAGON_PROB_11.data() : UIShopBoxOpen::PENTAGON_PROB_01.data();
    const int* index =
        bought ? UIShopBoxOpen::PENTAGON_INDEX_11.data() : UIShopBoxOpen::PENTAGON_INDEX_01.data();
    const size_t size =
        bought ? UIShopBoxOpen::PENTAGON_PROB_11.size() : UIShopBoxOpen::PENTAGON_PROB_01.size();
    int total = 0;
    for (size_t i = 0; i < size; ++i) total += prob[i];
    std::vector<Group> groups;
    for (size_t i = 0; i < size; ++i) {
        // The tens digit is the tier: 123 gives 12, then 2.
        const int tier = index[i] / 10 % 10;
        // Only the last run is compared, so a tier and weight that return later in the table start
        // a new group.
        if (groups.empty() || groups.back().tier != tier || groups.back().weight != prob[i])
            groups.push_back({tier, 0, prob[i], total});
        ++groups.back().items;
    }
    return groups;
}

std::string OddsText::BoxOdds(int boxIndex) {
    std::string text;
    for (const Group& g : BoxGroups(boxIndex)) {
        if (!text.empty()) text += '\n';
        // Weight 125 in a total of 10000 reads 1.25% each, and 48 such items 60% together. The
        // product is taken in long long so that it cannot overflow int.
        text +=
            ExtraTexts::Format(ExtraTexts::BOX_ODDS_TIER,
                               {std::to_string(g.tier), std::to_string(g.items), Percent(g.weight, g.total),
                                Percent(static_cast<long long>(g.weight) * g.items, g.total)});
    }
    return text;
}

std::string OddsText::SummonOdds() {
    const int kinds = static_cast<int>(std::size(UIDeckManager::DECK_INDEX[0]));
    return ExtraTexts::Format(ExtraTexts::SUMMON_ODDS, {std::to_string(kinds), Percent(1, kinds)});
}

}  // namespace qm
