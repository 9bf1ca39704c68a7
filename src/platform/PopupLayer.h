#pragma once

#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

// Marks a window that shares its layer with other popups: whichever of them was opened last is
// drawn and touched above the others still open, as a window of higher depth is. Each keeps the
// depths its widgets were given, lifted together, so its own inside order holds.
class PopupLayer : public Behaviour {
public:
    static constexpr int kLiftStep = 4;  ///< room for a window's own depths above its base

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // How far above its own depths the window is drawn now: 0 when it is the only one open.
    int lift() const { return lift_; }

private:
    void Lift(int by);
    static void Restack();

    static inline std::vector<PopupLayer*> open_;  ///< in the order they were opened
    std::unordered_map<const void*, int> ownDepth_;
    int lift_ = 0;
};

}  // namespace qm
