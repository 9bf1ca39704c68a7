#pragma once

#include <cstdint>
#include <string>

namespace qm::drive {

struct DriveOptions {
    std::string scriptPath;
    std::string dataDir;  ///< empty: the default data folder
    uint64_t seed = 1;
    std::string language = "English";
    std::string renderDir;  ///< empty: `screenshot` draws nothing
    std::string tracePath;  ///< empty: no trace; else every battle event of the session as JSON lines
};

}  // namespace qm::drive
