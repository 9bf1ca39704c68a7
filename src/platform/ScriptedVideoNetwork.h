#pragma once

#include <string>
#include <vector>

#include "platform/IVideoNetwork.h"

namespace qm {

// The second video network of desktop and headless runs: ready or not once initialised, and
// every video ends as scripted.
class ScriptedVideoNetwork : public IVideoNetwork {
public:
    // Script.
    bool supported = true;
    bool ready = true;
    ShowResult result = ShowResult::Finished;

    // Record.
    std::string initializedGameId;  ///< empty until initialised
    std::vector<std::string> shownPlacements;

    bool IsSupported() const override { return supported; }
    void Initialize(const std::string& gameId) override { initializedGameId = gameId; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) override;
};

}  // namespace qm
