/*
 * Registers the drive subcommand with its options, then runs a script file through a session
 * writing to standard output. CLI11 fills the option fields while it parses the command line, so
 * Run has to come after that parse. Faults found here go to standard error with exit code 2, and
 * otherwise the session's own code is passed on.
 */
#include "drive/DriveCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "drive/DriveSession.h"
#include "window/WindowFrontEnd.h"

namespace qm::drive {

// CLI11 keeps references to the fields of options_ and writes them during parsing, so this object
// must stay at the same address until then.
DriveCommand::DriveCommand(CLI::App& app) {
    CLI::App* drive = app.add_subcommand("drive", "A headless scripted session of the whole game");
    drive->add_option("--script", options_.scriptPath, "Script file, one command a line")->required();
    drive->add_option("--data-dir", options_.dataDir, "Folder of the player record");
    drive->add_option("--seed", options_.seed, "Seed of the game's random draws")
        ->check(CLI::Validator(
            [](const std::string& seed) {
                // An empty string tells CLI11 that the value passes; "-1" gets the message
                // instead.
                return seed.starts_with('-') ? "a seed is a whole number from 0 up" : "";
            },
            "SEED"));
    drive->add_option("--lang", options_.language, "The device's language")
        ->check(CLI::IsMember({"Korean", "English"}));
    drive->add_option("--render", options_.renderDir,
                      "Folder for the pictures of `screenshot NAME` (DIR/NAME.png), drawn offscreen");
    drive->add_option("--trace", options_.tracePath,
                      "File for every battle event of the session (JSON lines)");
    command_ = drive;
}

int DriveCommand::Run() {
    std::error_code folderError;
    // A path that cannot be examined gives false here, and the open below reports it.
    if (std::filesystem::is_directory(options_.scriptPath, folderError)) {
        std::cerr << "drive: the script " << options_.scriptPath << " is a folder, not a file\n";
        return 2;
    }
    std::ifstream script(options_.scriptPath, std::ios::binary);
    if (!script) {
        std::cerr << "drive: cannot read the script " << options_.scriptPath << '\n';
        return 2;
    }
    if (options_.renderDir.empty()) return DriveSession::Run(options_, script, std::cout);
    std::string error;
    std::unique_ptr<frontend::ScreenCapture> capture = window::WindowFrontEnd::OffscreenCapture(error);
    if (!capture) {
        std::cerr << "drive: cannot draw pictures: " << error << '\n';
        return 2;
    }
    return DriveSession::Run(options_, script, std::cout, capture.get());
}

}  // namespace qm::drive
