// A `quellmark drive` script: every line through the script's own parser, then the whole session
// when the script asks for no more than a few minutes of game time.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "drive/DriveScript.h"
#include "drive/DriveSession.h"

using namespace qm;

namespace {
std::string dataDir;
constexpr double kMostSeconds = 120.0;  // longer sessions only cost time: each frame is the same game
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    dataDir = fuzz::ScratchFolder("drive").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script = fuzz::Text(data, size);
    // The parser first, on every input; a sound script is then played when it is short enough.
    const drive::DriveScript parsed = drive::ParseDriveScript(script);
    if (!parsed.ok()) return 0;
    double seconds = 0.0;
    for (const drive::DriveCommandLine& command : parsed.commands) {
        if (command.words[0] == "wait") seconds += command.number;
        if (command.words[0] == "frames") seconds += command.number / 45.0;
    }
    if (!(seconds <= kMostSeconds)) return 0;

    drive::DriveOptions options;
    options.dataDir = dataDir;
    std::istringstream in(script);
    std::ostringstream out;
    drive::DriveSession::Run(options, in, out);
    return 0;
}
