#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// The folder that holds the player record and its digest key, and the rules for the files in it.
class DataFolder {
public:
    static constexpr std::size_t kKeySize = 32;
    using Key = std::array<unsigned char, kKeySize>;
    static constexpr const char* kKeyFileName = "digest.key";

    // An explicit folder (the --data-dir option), else $XDG_DATA_HOME/quellmark, else
    // ~/.local/share/quellmark. Empty when no home can be found.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDir = {});

    // Makes the folder, private to the player, if it is missing. False (and logged) on failure.
    static bool Create(const std::filesystem::path& dir);

    // This install's digest key as the key file holds it. Reading never changes the folder: the
    // record's owner decides what a missing key or a key file of the wrong size means.
    // A link or anything else that is not a file of its own is never read through (NotAFile).
    enum class KeyFile { Found, Missing, WrongSize, NotAFile, Unreadable };
    static KeyFile LoadKey(const std::filesystem::path& dir, Key& key);
    // Makes a new key and writes it to the key file; a key another copy of the game wrote first is
    // used instead. Nothing on failure (logged).
    static std::optional<Key> CreateKey(const std::filesystem::path& dir);

    // Makes sure `dir/name` is a folder of the game's own, never a link out of the data folder: a
    // link in its place is kept aside (MoveAside), and a new folder is private to the player.
    // False (and logged) when there is no such folder, a file in its place included.
    static bool MakeSubfolder(const std::filesystem::path& dir, const std::string& name);

    // Renames a file that cannot be used to "<name>.corrupt-<UTC time>" (with a counter when that
    // name is taken), so that it is never overwritten. Returns the new name, or empty on failure.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);

private:
    static std::optional<Key> WriteNewKey(const std::filesystem::path& keyFile);
};

}  // namespace qm
