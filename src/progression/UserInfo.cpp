/*
 * Once OnApplicationQuit sets the flag, Instance warns and returns null without reaching
 * Singleton, so callers during shutdown must check for null.
 */
#include "progression/UserInfo.h"

#include "platform/Debug.h"

namespace qm {

UserInfo* UserInfo::Instance() {
    if (applicationIsQuitting) {
        Debug::LogWarning("UserInfo applicationIsQuitting");
        return nullptr;
    }
    return Singleton<UserInfo>::Instance();
}

void UserInfo::OnApplicationQuit() {
    applicationIsQuitting = true;
}

}  // namespace qm
