/*
 * Plays a batch of headless battles, prints a JSON line for each and, after more than one run, a
 * line that sums them up. The constructor ties the command line to the options that Run reads.
 * With one job the battles run in this process. With more, forked workers draw run indexes from a
 * shared queue, write traces to files and send each summary through a pipe of their own. The
 * parent files the summaries by index until the pipes end, checks how the workers exited, and only
 * then prints in run order.
 */
#include "sim/SimCommand.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "sim/BattleRun.h"
#include "sim/Policy.h"
#include "sim/RecordOptions.h"
#include "sim/RunQueue.h"

namespace qm::sim {

namespace {

// What is kept of a run after its battle. Its place in the vector of reports is the run's index,
// so reports can be filled in any order.
struct RunReport {
    std::string summary;  ///< one JSON line, without its newline
    int result = 0;
    int stage = 0;
    bool done = false;
};

// A write to a pipe may take only part of the data, so the rest is sent from where it stopped.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The length goes first, as eight bytes in the machine's own order. Both ends are forks of one
// process, so they agree on it; TakeBlob reads the same layout.
void SendBlob(int fd, const std::string& text) {
    uint64_t size = text.size();
    WriteAll(fd, &size, sizeof size);
    WriteAll(fd, text.data(), text.size());
}

RunReport ReportOf(const BattleRun::Outcome& outcome) {
    RunReport report;
    report.summary = outcome.summary.dump();
    report.result = outcome.summary["result"].get<int>();
    report.stage = outcome.summary["stage"].get<int>();
    report.done = true;
    return report;
}

// Reads framed messages from a worker: run index, summary.
class WorkerStream {
public:
    explicit WorkerStream(int fd) : fd_(fd) {}
    int fd() const { return fd_; }

    // Takes what the pipe has; false at its end.
    bool Pump(std::vector<RunReport>& reports, int& finished) {
        // Reads once for each time poll reports the pipe: a second read could block on a worker
        // that is still playing, and hold up the others' summaries.
        char chunk[65536];
        ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        for (;;) {
            // The position is local and the buffer is cut only after a whole message. With a
            // 300-byte summary a message is 8 + 8 + 300 = 316 bytes; if 200 have come, nothing is
            // consumed and the next call starts again from the index.
            size_t at = 0;
            uint64_t index = 0;
            std::string summary;
            if (!Take(at, index) || !TakeBlob(at, summary)) break;
            buffer_.erase(0, at);
            // The index is about to select a slot, so a message outside the vector is dropped and
            // not counted as finished.
            if (index >= reports.size()) continue;
            auto parsed = nlohmann::ordered_json::parse(summary);
            RunReport& report = reports[index];
            report.summary = summary;
            report.result = parsed["result"].get<int>();
            report.stage = parsed["stage"].get<int>();
            report.done = true;
            ++finished;
        }
        return true;
    }

private:
    // Moves the position only when all eight bytes are there. They are copied out bytewise because
    // a number in the buffer may start at any offset, aligned or not.
    bool Take(size_t& at, uint64_t& value) const {
        if (buffer_.size() < at + sizeof value) return false;
        std::copy_n(buffer_.data() + at, sizeof value, reinterpret_cast<char*>(&value));
        at += sizeof value;
        return true;
    }
    bool TakeBlob(size_t& at, std::string& out) const {
        uint64_t size = 0;
        if (!Take(at, size) || buffer_.size() < at + size) return false;
        out.assign(buffer_.data() + at, size);
        at += size;
        return true;
    }

    int fd_;
    std::string buffer_;
};

// The processors this process may run on (a pinned or limited process gets fewer).
int UsableCores() {
#ifdef __EMSCRIPTEN__
    return 1;  // the browser's build runs its battles one after another
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    // Reached when the affinity cannot be read. sysconf gives -1 on failure, which the lower bound
    // turns into one core.
    return std::max(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), 1);
#endif
}

// A private folder for the traces of parallel runs, removed with everything in it at the end.
class TraceFolder {
public:
    TraceFolder() = default;
    TraceFolder(const TraceFolder&) = delete;
    TraceFolder& operator=(const TraceFolder&) = delete;
    // Only the parent gets here, since workers leave through _exit; otherwise the first worker to
    // end would delete the others' traces. The path stays empty until Make succeeds, and the error
    // code keeps a failed removal from throwing.
    ~TraceFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    bool Make() {
        // mkdtemp writes the chosen name over the six X's, so it needs a string of its own to
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmark-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        path_ = pattern;
        return true;
    }
    // Named by run and not by worker, so no two workers write one file and the parent can read
    // them back in run order.
    std::filesystem::path RunPath(int run) const { return path_ / ("run-" + std::to_string(run) + ".jsonl"); }

private:
    std::filesystem::path path_;
};

// Redraws one line on standard error, and only on a terminal, so the JSON on standard output stays
// free of it. At 7 of 20 runs the bar has 7 * 30 / 20 = 10 marks and 20 spaces.
void ShowProgress(int finished, int total) {
    if (!isatty(STDERR_FILENO)) return;
    const int width = 30;
    int filled = total > 0 ? finished * width / total : width;
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), ' ').c_str(), finished, total);
    if (finished == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

// In pvp the share of runs with result 12 is the win rate, so 3 of 4 give 0.75. Otherwise the
// stages are sorted, which the percentiles and both ends rely on.
nlohmann::ordered_json Aggregate(const SimOptions& options, const std::vector<RunReport>& reports) {
    nlohmann::ordered_json line;
    line["aggregate"] = true;
    line["mode"] = options.mode;
    line["policy"] = options.policy;
    line["runs"] = reports.size();
    if (options.mode == "pvp") {
        long wins =
            std::count_if(reports.begin(), reports.end(), [](const RunReport& r) { return r.result == 12; });
        line["wins"] = wins;
        line["win_rate"] =
            reports.empty() ? 0.0 : static_cast<double>(wins) / static_cast<double>(reports.size());
    } else {
        std::vector<int> stages;
        for (const RunReport& r : reports) stages.push_back(r.stage);
        std::sort(stages.begin(), stages.end());
        // Nearest-rank percentiles.
        auto percentile = [&stages](int p) {
            if (stages.empty()) return 0;
            // Adding 99 rounds the rank up. For 15 runs, p = 10 gives (150 + 99) / 100 = 2, the
            // second lowest stage, and p = 90 gives 14. Ranks count from 1, hence the minimum and
            // the step back.
            size_t rank = (static_cast<size_t>(p) * stages.size() + 99) / 100;
            return stages[std::max<size_t>(rank, 1) - 1];
        };
        line["stage_min"] = stages.empty() ? 0 : stages.front();
        line["stage_p10"] = percentile(10);
        line["stage_p50"] = percentile(50);
        line["stage_p90"] = percentile(90);
        line["stage_max"] = stages.empty() ? 0 : stages.back();
    }
    return line;
}

}  // namespace

// CLI11 keeps references to the option fields, so this object must stay where it is until the
// command line has been parsed.
SimCommand::SimCommand(CLI::App& app) {
    CLI::App* sim = app.add_subcommand("sim", "Headless battles with a bot player");
    sim->add_option("--mode", options_.mode, "team or pvp")->check(CLI::IsMember({"team", "pvp"}));
    sim->add_option("--seed", options_.seed, "Seed of the first run")
        ->check(CLI::Validator(
            [](const std::string& seed) {
                // An empty answer accepts the value; other text is the error shown. The sign is
                // refused here because a run takes its seed as an unsigned 64-bit number, in which
                // -1 would become the largest seed.
                return seed.starts_with('-') ? "a seed is a whole number from 0 up" : "";
            },
            "SEED"));
    sim->add_option("--policy", options_.policy, "idle or greedy")->check(CLI::IsMember({"idle", "greedy"}));
    sim->add_option("--max-seconds", options_.maxSeconds, "Battle-time cap in seconds")
        ->check(CLI::PositiveNumber);
    sim->add_option("--trace", options_.tracePath, "Event log file (JSON Lines), - for standard output");
    sim->add_option(
        "--record", options_.recordPath,
        "Player record (data folder or player.db) whose runes and equipped items the player uses");
    sim->add_option("--runs", options_.runs, "Number of runs, with seeds N, N+1, ...")
        ->check(CLI::PositiveNumber);
    sim->add_option("--jobs", options_.jobs,
                    "Runs in parallel (default: one for each core this process may use)")
        ->check(CLI::PositiveNumber);
    command_ = sim;
}

int SimCommand::Run() {
    if (!options_.recordPath.empty()) {
        std::string error;
        // Applied once before the first battle and before any fork, so every worker starts from
        // the same state.
        if (!RecordOptions::Apply(options_.recordPath, error)) {
            std::fprintf(stderr, "sim: %s\n", error.c_str());
            return 1;
        }
    }
    const int total = options_.runs;
    const bool keepTrace = !options_.tracePath.empty();
    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (keepTrace) {
        if (options_.tracePath == "-") {
            traceOut = &std::cout;
        } else {
            // Opened before any battle is played, so a path that cannot be written ends the
            // command at once. An existing file is emptied.
            traceFile.open(options_.tracePath, std::ios::binary | std::ios::trunc);
            if (!traceFile) {
                std::fprintf(stderr, "sim: cannot write the trace to %s\n", options_.tracePath.c_str());
                return 1;
            }
            traceOut = &traceFile;
        }
    }
    std::vector<RunReport> reports(static_cast<size_t>(total));
    int finished = 0;
    // Without a job count there is one worker for each usable core, but never more than there are
    // runs: 3 runs on 8 cores start 3 workers.
    const int jobs = std::min(options_.jobs > 0 ? options_.jobs : UsableCores(), total);

    if (jobs <= 1) {
        // Each run's trace goes out as it is made, its summary line right after it.
        for (int i = 0; i < total; ++i) {
            RunReport& report = reports[static_cast<size_t>(i)];
            // Run i plays seed + i here and in the workers alike, so the number of jobs does not
            // change which seeds are played.
            report = ReportOf(BattleRun::Run(options_, options_.seed + i, traceOut));
            std::cout << report.summary << '\n';
            ShowProgress(++finished, total);
        }
    } else {
        // The engine is one world per process, so parallel runs are separate processes. Each writes
        // its runs' traces to files of their own, which are put together in run order at the end.
        TraceFolder traces;
        if (keepTrace && !traces.Make()) {
            std::perror("sim: a folder for the traces");
            return 1;
        }
        RunQueue queue(total);
        if (!queue.Ready()) {
            std::perror("sim: a run queue shared by the workers");
            return 1;
        }
        std::vector<WorkerStream> streams;
        std::vector<pid_t> children;
        for (int w = 0; w < jobs; ++w) {
            // A pipe for each worker keeps the bytes of two summaries from mixing, and its end
            // tells the parent that this worker is done.
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("pipe");
                return 1;
            }
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("fork");
                return 1;
            }
            if (pid == 0) {
                close(fds[0]);
                for (int i = queue.Take(); i >= 0; i = queue.Take()) {
                    std::ofstream trace;
                    if (keepTrace) {
                        trace.open(traces.RunPath(i), std::ios::binary | std::ios::trunc);
                        if (!trace) _exit(1);
                    }
                    BattleRun::Outcome outcome =
                        BattleRun::Run(options_, options_.seed + i, keepTrace ? &trace : nullptr);
                    trace.close();
                    // Closing flushes the file, so a write that failed late shows here. The check
                    // comes before the summary is sent: a run counted as finished has its trace
                    // written out.
                    if (keepTrace && trace.fail()) _exit(1);
                    uint64_t index = static_cast<uint64_t>(i);
                    WriteAll(fds[1], &index, sizeof index);
                    SendBlob(fds[1], outcome.summary.dump());
                }
                close(fds[1]);
                // Leaves without running destructors or flushing output buffers copied from the
                // parent, which would remove the trace folder or print text twice.
                _exit(0);
            }
            // The parent's copy of the writing end must go, or the pipe would never report its
            // end. Closing it before the next fork also keeps later workers from inheriting it.
            close(fds[1]);
            streams.emplace_back(fds[0]);
            children.push_back(pid);
        }
        std::vector<bool> open(streams.size(), true);
        size_t openCount = streams.size();
        while (openCount > 0) {
            std::vector<pollfd> polls;
            std::vector<size_t> which;
            for (size_t k = 0; k < streams.size(); ++k) {
                if (!open[k]) continue;
                polls.push_back({streams[k].fd(), POLLIN, 0});
                // Closed streams are left out of the poll list, so its positions shift; this maps
                // each one back to its stream.
                which.push_back(k);
            }
            if (poll(polls.data(), polls.size(), -1) < 0) break;
            for (size_t p = 0; p < polls.size(); ++p) {
                // A hang-up counts as well: a worker that has ended with its pipe drained may
                // report only that, and the read is what then finds the end.
                if ((polls[p].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                size_t k = which[p];
                int before = finished;
                if (!streams[k].Pump(reports, finished)) {
                    close(streams[k].fd());
                    open[k] = false;
                    --openCount;
                }
                if (finished != before) ShowProgress(finished, total);
            }
        }
        int failures = 0;
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        }
        // A worker that dies takes its current run with it, since the queue hands out an index
        // only once. The finished count then stays short, and no summaries are printed.
        if (failures > 0 || finished != total) {
            std::fprintf(stderr, "sim: %d of %d runs did not finish\n", total - finished, total);
            return 1;
        }
        for (int i = 0; i < total; ++i) {
            if (traceOut != nullptr) {
                std::ifstream trace(traces.RunPath(i), std::ios::binary);
                // Inserting an empty file's buffer would set the output's fail bit, and the check
                // at the end would take that for a failed write.
                if (trace.peek() != std::ifstream::traits_type::eof()) *traceOut << trace.rdbuf();
            }
            std::cout << reports[static_cast<size_t>(i)].summary << '\n';
        }
    }
    if (total > 1) std::cout << Aggregate(options_, reports).dump() << '\n';
    std::cout.flush();
    if (traceOut != nullptr) {
        // Buffered text may fail only when it is pushed out, so the stream is flushed before its
        // state is tested.
        traceOut->flush();
        if (!*traceOut) {
            std::fprintf(stderr, "sim: the trace could not be written whole\n");
            return 1;
        }
    }
    return 0;
}

}  // namespace qm::sim
