/*
 * Swaps in a scripted host activity and carries the host's calls into the game. SendMessage only
 * posts a closure holding copies of its strings, so the object is looked up when MainThreadQueue
 * is drained, not when the call is made.
 */
#include "platform/HostActivity.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/IHostMessageReceiver.h"
#include "platform/MainThreadQueue.h"
#include "platform/ScriptedHostActivity.h"

namespace qm {

ScriptedHostActivity& HostActivity::UseScripted() {
    auto made = std::make_unique<ScriptedHostActivity>();
    // Taken before the move empties made; the reference lasts until current_ is replaced or reset.
    ScriptedHostActivity& scripted = *made;
    current_ = std::move(made);
    return scripted;
}

void HostActivity::SendMessage(const std::string& objectName, const std::string& method,
                               const std::string& arg) {
    MainThreadQueue::Post([objectName, method, arg] {
        GameObject* target = GameObject::Find(objectName);
        if (target == nullptr) {
            Debug::LogWarning("SendMessage: object " + objectName + " not found");
            return;
        }
        for (const auto& component : target->components()) {
            auto* receiver = dynamic_cast<IHostMessageReceiver*>(component.get());
            // The first component to accept the call ends the search.
            if (receiver != nullptr && receiver->ReceiveHostMessage(method, arg)) return;
        }
        Debug::LogWarning("SendMessage: " + objectName + " has no receiver for " + method);
    });
}

}  // namespace qm
