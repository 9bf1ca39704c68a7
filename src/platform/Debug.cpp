/*
 * Sends the game's log through one shared spdlog logger to stderr, and lets a LogCapture listen
 * in. A capture adds its own sink to that logger when built and takes it out when destroyed; its
 * queries work on a copy of the lines gathered so far.
 */
#include "platform/Debug.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace qm {

spdlog::logger& Debug::Logger() {
    // Built on the first call, by whichever log function or capture comes first.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = std::make_shared<spdlog::logger>("quellmark",
                                                     std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made->set_pattern("[%l] %v");
        return made;
    }();
    return *logger;
}

void Debug::Log(std::string_view message) {
    // The message goes in as an argument, so braces in it are not read as format fields.
    Logger().info("{}", message);
}
void Debug::LogWarning(std::string_view message) {
    Logger().warn("{}", message);
}
void Debug::LogError(std::string_view message) {
    Logger().error("{}", message);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<Line> Snapshot() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }

protected:
    std::vector<Line> lines;

    // base_sink already holds mutex_ when it calls this, so locking again here would deadlock;
    // Snapshot and Reset are called from outside and lock for themselves.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        Level level = Level::Info;
        if (msg.level == spdlog::level::warn) level = Level::Warning;
        if (msg.level >= spdlog::level::err) level = Level::Error;
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Debug::Logger().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Debug::Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    return sink_->Snapshot();
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : Lines()) {
        // Counts lines, not occurrences: a line holding the text twice adds one.
        if (line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace qm
