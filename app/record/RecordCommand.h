#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace qm::record {

// `quellmark record export|import`: the player record as one JSON object, out and back in.
class RecordCommand {
public:
    explicit RecordCommand(CLI::App& app);
    bool chosen() const { return command_->parsed(); }
    int Run();

private:
    int Export();
    int Import();

    std::string dataDir_;
    std::string file_;
    CLI::App* command_ = nullptr;
    CLI::App* export_ = nullptr;
    CLI::App* import_ = nullptr;
};

}  // namespace qm::record
