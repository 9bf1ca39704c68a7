#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "sim/SimCommand.h"
#include "support/TempFolder.h"

namespace qm::sim {
namespace {

struct Output {
    int exit = -1;
    std::string out;    ///< standard output, wall times left out
    std::string trace;  ///< the trace file
};

// `quellmark sim` with these arguments, its standard output and trace file read back.
Output RunSim(std::vector<std::string> args, const test::TempFolder& folder) {
    std::filesystem::path tracePath = folder / "trace.jsonl";
    args.insert(args.begin(), {"quellmark", "sim", "--trace", tracePath.string()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    CLI::App app;
    SimCommand sim(app);
    app.parse(static_cast<int>(argv.size()), argv.data());

    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    Output output;
    output.exit = sim.Run();
    std::cout.rdbuf(old);
    output.out = std::regex_replace(captured.str(), std::regex(R"("wall_seconds":[^,]*,)"), "");
    std::ifstream trace(tracePath, std::ios::binary);
    output.trace.assign(std::istreambuf_iterator<char>(trace), {});
    return output;
}

// Runs in parallel write the same lines in the same order as runs one after another, summaries
// and traces alike.
TEST(SimCommandTest, ParallelRunsKeepTheirOrder) {
    test::TempFolder one, three;
    std::vector<std::string> args = {"--mode", "pvp", "--policy", "greedy", "--seed", "4", "--runs", "4"};
    std::vector<std::string> serial = args, parallel = args;
    serial.insert(serial.end(), {"--jobs", "1"});
    parallel.insert(parallel.end(), {"--jobs", "3"});
    Output a = RunSim(serial, one);
    Output b = RunSim(parallel, three);
    ASSERT_EQ(a.exit, 0);
    ASSERT_EQ(b.exit, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_FALSE(a.trace.empty());
    // Seeds 4, 5, 6, 7 in that order, then the aggregate.
    std::regex seed(R"("seed":(\d+))");
    std::vector<std::string> seeds;
    for (auto it = std::sregex_iterator(b.out.begin(), b.out.end(), seed); it != std::sregex_iterator(); ++it)
        seeds.push_back((*it)[1]);
    EXPECT_EQ(seeds, (std::vector<std::string>{"4", "5", "6", "7"}));
    EXPECT_NE(b.out.find("\"aggregate\":true"), std::string::npos);
}

}  // namespace
}  // namespace qm::sim
