#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::drive {

// One command of a session script, checked: its name, argument count, numbers and choices are
// right; only what the running game holds (an object's name, a label's text) is left to the run.
struct DriveCommandLine {
    int line = 0;                    ///< 1-based line of the script
    std::vector<std::string> words;  ///< the command and its arguments, quotes removed
    std::string rest;                ///< what follows the second word, as written: an expected text
    double number = 0.0;             ///< the seconds of `wait`, the frames of `frames`
};

// A whole script read before anything runs: its commands, or the first fault with its line.
struct DriveScript {
    std::vector<DriveCommandLine> commands;
    int errorLine = 0;  ///< 0 when the script is sound
    std::string error;

    bool ok() const { return error.empty(); }
};

// One line's words (a word in double quotes may hold spaces) and what follows the second word as
// written, unchecked; blank lines and comments give no words.
DriveCommandLine SplitDriveLine(std::string_view line);

// Reads and checks a script's whole text (UTF-8, a byte-order mark allowed, "\n" or "\r\n" lines,
// '#' comments). Never throws.
DriveScript ParseDriveScript(std::string_view text);

// A name, a word or a path quoted in a message, cut to a readable length (never inside a UTF-8
// character).
std::string Quoted(std::string_view text);

// A picture's name must stay a plain file name inside the render folder.
bool IsPlainFileName(const std::string& name);

}  // namespace qm::drive
