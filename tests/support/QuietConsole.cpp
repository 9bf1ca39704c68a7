// The tests' own output stays readable: the game's log lines reach only the captures that ask for
// them (LogCapture), not the console.
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include "platform/Debug.h"

namespace {

const bool kQuietConsole = [] {
    qm::Debug::Logger().sinks().front()->set_level(spdlog::level::off);
    return true;
}();

}  // namespace
