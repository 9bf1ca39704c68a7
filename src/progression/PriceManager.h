#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class Label;

// A price label of the shop: Korean devices keep the scene's text, every other language shows
// the price of its type.
class PriceManager : public Behaviour {
public:
    enum PriceType : int32_t { GEM01 = 0, GEM02 = 1, GEM03 = 2, GEM04 = 3, GEM05 = 4 };

    PriceType _PriceType = GEM01;
    Label* lb_Price = nullptr;
    std::vector<std::string> s_Price;  ///< one price text per type, filled in the scene

    void Start() override { PriceApply(); }
    void PriceApply();
};

}  // namespace qm
