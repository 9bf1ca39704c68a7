#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/Debug.h"

namespace qm::fuzz {

// Every input is bad in some new way; writing each complaint to the log would only slow the run.
inline void QuietLog() {
    Debug::Logger().set_level(spdlog::level::off);
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A data folder of this run's own, in memory where the machine has such a folder (a record is
// written for every input), removed when the run ends.
inline std::filesystem::path ScratchFolder(const char* name) {
    static std::filesystem::path dir;
    std::error_code error;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path();
    dir = base / ("quellmark-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir, error);
    std::filesystem::create_directories(dir, error);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return dir;
}

}  // namespace qm::fuzz
