#include "drive/DriveCommand.h"

#include <fstream>
#include <iostream>

#include "drive/DriveSession.h"
#include "play/OffscreenCapture.h"

namespace qm::drive {

DriveCommand::DriveCommand(CLI::App& app) {
    CLI::App* drive = app.add_subcommand("drive", "A headless scripted session of the whole game");
    drive->add_option("--script", options_.scriptPath, "Script file, one command a line")->required();
    drive->add_option("--data-dir", options_.dataDir, "Folder of the player record");
    drive->add_option("--seed", options_.seed, "Seed of the game's random draws");
    drive->add_option("--lang", options_.language, "The device's language")
        ->check(CLI::IsMember({"Korean", "English"}));
    drive->add_option("--render", options_.renderDir,
                      "Folder for the pictures of `screenshot NAME` (DIR/NAME.png), drawn offscreen");
    drive->add_option("--trace", options_.tracePath,
                      "File for every battle event of the session (JSON lines)");
    command_ = drive;
}

int DriveCommand::Run() {
    std::ifstream script(options_.scriptPath, std::ios::binary);
    if (!script) {
        std::cerr << "drive: cannot read the script " << options_.scriptPath << '\n';
        return 2;
    }
    if (options_.renderDir.empty()) return DriveSession::Run(options_, script, std::cout);
    play::OffscreenCapture capture;
    if (!capture.ok()) {
        std::cerr << "drive: cannot draw pictures: " << capture.error() << '\n';
        return 2;
    }
    return DriveSession::Run(options_, script, std::cout, &capture);
}

}  // namespace qm::drive
