#pragma once

#include <memory>

#include "platform/IVideoNetwork.h"

namespace qm {

class ScriptedVideoNetwork;

// The second video network in use: a scripted stand-in unless a front-end sets a real one.
class VideoNetwork {
public:
    static IVideoNetwork& Current();
    static void SetCurrent(std::unique_ptr<IVideoNetwork> network);
    // Back to a fresh stand-in, which is returned for scripting.
    static ScriptedVideoNetwork& Reset();

private:
    static inline std::unique_ptr<IVideoNetwork> current_;
};

}  // namespace qm
