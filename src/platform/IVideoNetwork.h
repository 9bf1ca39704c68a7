#pragma once

#include <functional>
#include <string>

namespace qm {

// The second rewarded-video network, with named placements. Show results arrive on a later
// frame, on the main loop.
class IVideoNetwork {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    virtual ~IVideoNetwork() = default;

    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) = 0;
};

}  // namespace qm
