#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveCommand.h"
#include "sim/SimCommand.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// A seed is a whole number from 0 up: a negative one is refused, not wrapped round to a huge one.
TEST(SeedOptionTest, ANegativeSeedIsRefused) {
    for (const char* seed : {"-1", "-18446744073709551615"}) {
        SCOPED_TRACE(seed);
        {
            CLI::App app;
            sim::SimCommand sim(app);
            EXPECT_THROW(app.parse(std::string("sim --seed ") + seed, false), CLI::ValidationError);
        }
        {
            CLI::App app;
            drive::DriveCommand drive(app);
            EXPECT_THROW(app.parse(std::string("drive --script s --seed=") + seed, false),
                         CLI::ValidationError);
        }
    }
    CLI::App app;
    sim::SimCommand sim(app);
    EXPECT_NO_THROW(app.parse("sim --seed 18446744073709551615", false));
}

// Several runs share one trace; each event says which run and seed it belongs to.
TEST(SimTraceTest, EveryEventOfSeveralRunsNamesItsRunAndSeed) {
    test::TempFolder folder;
    const std::string trace = (folder.path() / "trace.jsonl").string();
    CLI::App app;
    sim::SimCommand sim(app);
    app.parse("sim --runs 2 --seed 40 --max-seconds 8 --trace " + trace, false);
    testing::internal::CaptureStdout();
    const int exit = sim.Run();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(exit, 0);

    std::ifstream in(trace);
    std::set<std::pair<int, int>> named;
    int events = 0;
    for (std::string line; std::getline(in, line); ++events) {
        const nlohmann::json event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.contains("run") && event.contains("seed")) << line;
        named.insert({event["run"].get<int>(), event["seed"].get<int>()});
    }
    EXPECT_GT(events, 2);
    EXPECT_EQ(named, (std::set<std::pair<int, int>>{{0, 40}, {1, 41}}));
}

}  // namespace
}  // namespace qm
