#pragma once

#include <cstdint>
#include <string>

namespace qm::drive {

struct DriveOptions {
    std::string scriptPath;
    std::string dataDir;  ///< empty: the default data folder
    uint64_t seed = 1;
    std::string language = "English";
    std::string
        renderDir;  ///< empty: `screenshot` draws nothing  ///< the device's language: "Korean" or "English"
};

}  // namespace qm::drive
