/*
 * Adds the record subcommand to the command line and runs its export or import. Both open the
 * player record through OpenRecord, where passing a lock or null decides between writing and
 * reading only; RecordTransfer then converts between record and JSON. JSON goes to stdout and
 * messages to stderr. The exit status is 2 when the file or the record cannot be opened, 1 when an
 * import's content is refused.
 */
#include "record/RecordCommand.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/RecordLock.h"
#include "platform/SqlitePrefs.h"
#include "record/RecordTransfer.h"

namespace qm::record {

namespace {

constexpr std::streamsize kLargestFile = 1 << 20;  ///< a whole record is a few kilobytes

// A backup reads the folder as it stands and changes nothing in it, so it can always be taken,
// from a read-only folder too and while the game plays; a restore opens it as the game does, and
// only while no game holds it, which would write its own values back over the restored ones.
std::unique_ptr<SqlitePrefs> OpenRecord(const std::string& dataDir, RecordLock* lock) {
    const bool readOnly = lock == nullptr;
    const std::filesystem::path dir = DataFolder::Resolve(dataDir);
    // Only an import gets as far as Create; an export leaves a missing folder missing.
    if (dir.empty() || (!readOnly && !DataFolder::Create(dir))) {
        std::cerr << "record: cannot use the data folder " << dir.string() << '\n';
        return nullptr;
    }
    // With no lock to take, a read-only open counts as Held and skips the refusal below.
    if (RecordLock::Result held = readOnly ? RecordLock::Result::Held : lock->Take(dir);
        held != RecordLock::Result::Held) {
        std::cerr << "record: " << RecordLock::RefusalText(held, dir)
                  << (held == RecordLock::Result::InUse ? "; close the game and import again" : "")
                  << "; nothing was written\n";
        return nullptr;
    }
    auto record = std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = dir, .readOnly = readOnly});
    if (!record->IsOpen()) {
        std::cerr << "record: cannot open the player record in " << dir.string() << '\n';
        return nullptr;
    }
    return record;
}

}  // namespace

RecordCommand::RecordCommand(CLI::App& app) {
    command_ = app.add_subcommand("record", "Back up or restore the player record");
    // Exactly one of export and import must be given, which lets Run treat anything but export as
    // import.
    command_->require_subcommand(1, 1);
    export_ = command_->add_subcommand("export", "Print the player record as one JSON object");
    export_->add_option("--data-dir", dataDir_, "Folder of the player record");
    import_ = command_->add_subcommand("import", "Write a backed-up record into the player record");
    import_->add_option("file", file_, "The JSON file made by export")->required();
    import_->add_option("--data-dir", dataDir_, "Folder of the player record");
}

int RecordCommand::Run() {
    return export_->parsed() ? Export() : Import();
}

int RecordCommand::Export() {
    std::unique_ptr<SqlitePrefs> record = OpenRecord(dataDir_, nullptr);
    if (!record) return 2;
    // An indent of -1 keeps the object on one line, and the replace handler swaps invalid UTF-8
    // for a replacement character where dump would otherwise throw.
    std::cout << RecordTransfer::Export(*record).dump(-1, ' ', false,
                                                      nlohmann::json::error_handler_t::replace)
              << '\n';
    return 0;
}

int RecordCommand::Import() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::cerr << "record: cannot read " << file_ << '\n';
        return 2;
    }
    std::string text;
    // One byte more than the limit of 1,048,576, so that a count of 1,048,577 shows a file is too
    // large without reading the rest.
    text.resize(static_cast<size_t>(kLargestFile) + 1);
    in.read(text.data(), kLargestFile + 1);
    if (in.gcount() > kLargestFile) {
        std::cerr << "record: " << file_ << " is too large to be a player record; nothing was written\n";
        return 1;
    }
    // Cuts off the unused zero bytes, which the parser would otherwise see after the JSON.
    text.resize(static_cast<size_t>(in.gcount()));
    // With exceptions turned off, bad input, an empty file included, comes back as a discarded
    // value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        std::cerr << "record: " << file_ << " is not valid JSON; nothing was written\n";
        return 1;
    }
    // Declared before the record so that it is destroyed after it: the lock object outlives the
    // open store.
    RecordLock lock;
    std::unique_ptr<SqlitePrefs> record = OpenRecord(dataDir_, &lock);
    if (!record) return 2;
    // Only a notice; the import still goes on into the record that was opened.
    if (!record->KeptAside().empty())
        std::cerr << "record: the record there could not be used; it is kept as " << record->KeptAside()
                  << '\n';
    std::string error;
    if (!RecordTransfer::Import(document, *record, error)) {
        std::cerr << "record: " << file_ << ": " << error << "; the record is as it was\n";
        return 1;
    }
    return 0;
}

}  // namespace qm::record
