#pragma once

#include <string>

#include "platform/Singleton.h"

namespace qm {

// The language and the record's version marks; one instance for the whole run.
class UserInfo : public Singleton<UserInfo> {
public:
    static constexpr const char* kClassName = "UserInfo";

    static inline bool applicationIsQuitting = false;
    static inline std::string m_szUserLanguage;  ///< the device's language name; "Korean" selects Korean
    static inline int m_iSelectLanguageIndex = 0;

    static constexpr int m_nVersion = 2;
    static constexpr const char* m_szVersion = "1.0.2";

    // The single instance; none once the application is quitting, so that nothing is made on the
    // way out.
    static UserInfo* Instance();

    // The host calls this when the application quits.
    void OnApplicationQuit();
};

}  // namespace qm
