/*
 * Turns the text of a session script into checked commands, or into the first fault and its line
 * number. The text is cut into lines and each line into words with their start positions; a line
 * that has words is then checked by its command's name, which also fills in the number of a timed
 * command. Checking asks nothing of the running game, so a fault is found before a session acts.
 */
#include "drive/DriveScript.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <set>

namespace qm::drive {

namespace {

constexpr float kLongestWait = 36000.0f;  ///< ten hours of game time: longer is a typo
constexpr int kMostFrames = 45 * 36000;
constexpr size_t kLongestQuote = 60;  ///< characters of a name shown in a message

// Words of a line; a word in double quotes may hold spaces ("UI Root/Tab_Battle").
std::vector<std::string> Words(std::string_view line, std::vector<size_t>& starts) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // For a quoted word this is the place of its opening quote, so a text cut from the line
        // here still carries its quotes.
        starts.push_back(i);
        std::string word;
        if (line[i] == '"') {
            // A quote that is never closed runs to the end of the line: end becomes the line's
            // size, i passes it and the loop stops. Two quotes side by side give an empty word,
            // which still counts as an argument.
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) end = line.size();
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return std::string(text);
}

bool ParseNumber(const std::string& word, double& value) {
    try {
        size_t used = 0;
        // stod stops at the first character it cannot use, so '12x' gives 12 with used at 2 of 3
        // and is refused. It also reads 'inf' and 'nan', which isfinite turns away, and it throws
        // on a word without a number or one out of range.
        value = std::stod(word, &used);
        return used == word.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

// Why the command cannot run as written, or empty when it can.
std::string Check(DriveCommandLine& command) {
    const std::vector<std::string>& words = command.words;
    const std::string& name = words[0];
    const size_t arguments = words.size() - 1;
    auto takes = [&](size_t count) -> std::string {
        if (arguments == count) return "";
        return "'" + name + "' takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
    };
    auto oneOf = [&](const std::set<std::string>& choices, const char* says) -> std::string {
        if (std::string wrong = takes(1); !wrong.empty()) return wrong;
        if (choices.count(words[1]) != 0) return "";
        return name + " takes " + says + ", not " + Quoted(words[1]);
    };

    if (name == "signin") return oneOf({"ok", "fail", "never"}, "ok, fail or never");
    if (name == "video")
        return oneOf({"ready", "none", "finished", "skipped", "failed"},
                     "ready, none, finished, skipped or failed");
    if (name == "purchase") {
        const std::string what = arguments > 0 ? words[1] : "";
        // 'purchase ok A1' has two arguments and passes; 'purchase fail A1' does not, as an order
        // id goes with ok alone.
        const bool fine =
            (what == "ok" && arguments <= 2) || ((what == "fail" || what == "again") && arguments == 1);
        return fine ? "" : "purchase takes ok [ORDER_ID], fail or again";
    }
    if (name == "wait") {
        if (std::string wrong = takes(1); !wrong.empty()) return wrong;
        if (!ParseNumber(words[1], command.number) || command.number < 0.0 || command.number > kLongestWait)
            return "wait takes a number of seconds from 0 to 36000, not " + Quoted(words[1]);
        return "";
    }
    if (name == "frames") {
        if (std::string wrong = takes(1); !wrong.empty()) return wrong;
        // '1e3' is accepted as 1000, while '2.5' differs from its floor and is refused.
        if (!ParseNumber(words[1], command.number) || command.number < 0.0 || command.number > kMostFrames ||
            std::floor(command.number) != command.number)
            return "frames takes a whole number of frames, not " + Quoted(words[1]);
        return "";
    }
    if (name == "key") return oneOf({"space", "s", "d", "Space", "S", "D"}, "space, s or d");
    if (name == "press") return takes(1);
    if (name == "drag") return takes(2);
    if (name == "back" || name == "dump") return takes(0);
    if (name == "expect")
        return arguments >= 1 ? "" : "expect takes an object and the text its label should show";
    if (name == "screenshot") {
        if (std::string wrong = takes(1); !wrong.empty()) return wrong;
        // Checked with or without pictures, so that a script fails the same way either way.
        if (!IsPlainFileName(words[1]))
            return "screenshot takes a plain file name (no folders, no '..'), not " + Quoted(words[1]);
        return "";
    }
    return "unknown command " + Quoted(name);
}

}  // namespace

DriveCommandLine SplitDriveLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    DriveCommandLine command;
    std::vector<size_t> starts;
    command.words = Words(line, starts);
    // Having no words is what marks a line to skip. A '#' further along is plain text, so 'press
    // #1' keeps it.
    if (!command.words.empty() && command.words[0].starts_with('#')) command.words.clear();
    // In 'expect Title "Two  words"' the third word starts at 13, so rest is cut from there and
    // keeps both spaces; the outer quotes then come off.
    command.rest = starts.size() > 2 ? Trim(line.substr(starts[2])) : "";
    if (command.rest.size() >= 2 && command.rest.front() == '"' && command.rest.back() == '"')
        command.rest = command.rest.substr(1, command.rest.size() - 2);
    return command;
}

DriveScript ParseDriveScript(std::string_view text) {
    DriveScript script;
    // A byte-order mark, as some editors write one.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted as well, so the number matches what an editor shows.
        ++number;
        DriveCommandLine command = SplitDriveLine(line);
        if (command.words.empty()) continue;
        command.line = number;
        if (std::string error = Check(command); !error.empty()) {
            // The sound commands before the fault are dropped too, so a caller that gets an error
            // holds nothing to run.
            script.commands.clear();
            script.errorLine = number;
            script.error = std::move(error);
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::string Quoted(std::string_view text) {
    if (text.size() <= kLongestQuote) return "'" + std::string(text) + "'";
    // The limit counts bytes. If a three-byte character starts at byte 59, byte 60 is a
    // continuation byte (10xxxxxx), so cut steps back to 59 and the character is left out whole.
    size_t cut = kLongestQuote;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return "'" + std::string(text.substr(0, cut)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

bool IsPlainFileName(const std::string& name) {
    // Two dots are refused anywhere in the name, so 'a..b' fails as well.
    if (name.empty() || name.size() > 100 || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

}  // namespace qm::drive
