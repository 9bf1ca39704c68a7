/*
 * Owns the one current network and makes a scripted one on first use, so Current has something to
 * return.
 */
#include "platform/VideoNetwork.h"

#include "platform/ScriptedVideoNetwork.h"

namespace qm {

IVideoNetwork& VideoNetwork::Current() {
    if (!current_) Reset();
    return *current_;
}

void VideoNetwork::SetCurrent(std::unique_ptr<IVideoNetwork> network) {
    if (network) current_ = std::move(network);
}

ScriptedVideoNetwork& VideoNetwork::Reset() {
    auto made = std::make_unique<ScriptedVideoNetwork>();
    // Taken before the move empties made; the object itself stays where it is.
    ScriptedVideoNetwork& scripted = *made;
    current_ = std::move(made);
    return scripted;
}

}  // namespace qm
