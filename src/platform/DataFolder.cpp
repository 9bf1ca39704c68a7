/*
 * Picks and makes the player's data folder, and reads, creates and sets aside the files in it.
 * Resolve only works out a path; Create has to make that folder before a key can be written there.
 * LoadKey reads the key and reports what it found, while CreateKey goes through WriteNewKey to put
 * a new one in place. Nothing is kept between calls: failures come back as return values, and
 * errno carries the cause from the local helpers to their callers.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/Debug.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to Resolve, which moves on to its next
    // choice for both.
    return value != nullptr ? value : "";
}

std::string ErrnoText() {
    return std::strerror(errno);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Reads at most `limit` bytes; nothing (errno set) when the file cannot be read.
std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t limit) {
    // O_NOFOLLOW makes a link as the last part of the path fail with ELOOP, which LoadKey turns
    // into NotAFile.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[64];
    // The limit is tested between reads, so the result can run past it: with a limit of 33, a
    // 100-byte file comes back as 64 bytes. LoadKey still sees that this is not 32.
    while (bytes.size() < limit) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // close may overwrite errno, and callers need the value read left.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// write may take only part of the data, so this goes on from where it stopped. A result of 0
// counts as failure, or the loop could spin without progress.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// A rename or link is only durable once its folder is.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename or link has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path DataFolder::Resolve(const fs::path& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    // The XDG rules ask for a relative value to be ignored.
    fs::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "quellmark";
    fs::path home = EnvOrEmpty("HOME");
    if (home.empty()) {
        // With HOME unset or empty, the user database may still name a home folder.
        const passwd* user = ::getpwuid(::getuid());
        if (user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
    }
    if (home.empty()) {
        Debug::LogError("Player record: no home folder, so no data folder; pass --data-dir");
        return {};
    }
    return home / ".local" / "share" / "quellmark";
}

bool DataFolder::Create(const fs::path& dir) {
    if (dir.empty()) {
        Debug::LogError("Player record: no data folder to keep it in");
        return false;
    }
    std::error_code error;
    // A folder that already exists is accepted as it is; its mode is not changed.
    if (fs::is_directory(dir, error)) return true;
    // An error here is not checked, since the mkdir below then fails and logs the reason. EEXIST
    // there is fine if another process has just made the folder.
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), error);
    // mkdir with the mode at once, so the folder is never open to others, not even briefly.
    if (::mkdir(dir.c_str(), 0700) != 0 && !(errno == EEXIST && fs::is_directory(dir, error))) {
        Debug::LogError("Player record: could not make the data folder " + dir.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

bool DataFolder::MakeSubfolder(const fs::path& dir, const std::string& name) {
    const fs::path folder = dir / name;
    struct stat info {};
    // lstat describes a link itself, where stat would report the folder it points to and let it
    // pass as the game's own.
    if (::lstat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        if (!S_ISLNK(info.st_mode)) {
            Debug::LogError("Player record: " + folder.string() + " is not a folder");
            return false;
        }
        const fs::path aside = MoveAside(folder);
        if (aside.empty()) return false;
        Debug::LogWarning("Player record: " + folder.string() +
                          " is a link, not a folder of its own; kept it as " + aside.string());
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Debug::LogError("Player record: could not make " + folder.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

fs::path DataFolder::MoveAside(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path aside = base;
    std::error_code error;
    // The first free name wins: base, then base-1, base-2 and so on, for files set aside within
    // the same second.
    for (int counter = 1; fs::exists(aside, error); ++counter) aside = base + "-" + std::to_string(counter);
    fs::rename(file, aside, error);
    if (error) {
        Debug::LogError("Player record: could not move " + file.string() + " aside: " + error.message());
        return {};
    }
    SyncFolder(file.parent_path());
    return aside;
}

DataFolder::KeyFile DataFolder::LoadKey(const fs::path& dir, Key& key) {
    fs::path keyFile = dir / kKeyFileName;
    struct stat info {};
    // O_NOFOLLOW refuses only links, so folders, pipes and the like are ruled out here; opening a
    // pipe for reading could wait for a writer.
    if (::lstat(keyFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return KeyFile::NotAFile;
    // One byte more than a key is asked for, so a file that is too long is not taken for a good
    // one. The key argument is written only when the result is Found.
    std::optional<std::string> bytes = ReadSmallFile(keyFile, kKeySize + 1);
    if (!bytes.has_value()) {
        if (errno == ENOENT) return KeyFile::Missing;
        if (errno == ELOOP) return KeyFile::NotAFile;
        Debug::LogError("Player record: could not read " + keyFile.string() + ": " + ErrnoText());
        return KeyFile::Unreadable;
    }
    const bool fits = bytes->size() == kKeySize;
    if (fits) std::memcpy(key.data(), bytes->data(), kKeySize);
    sodium_memzero(bytes->data(), bytes->size());
    return fits ? KeyFile::Found : KeyFile::WrongSize;
}

std::optional<DataFolder::Key> DataFolder::CreateKey(const fs::path& dir) {
    // sodium_init returns 1 when the library is already running, so only a negative value is a
    // failure.
    if (sodium_init() < 0) {
        Debug::LogError("Player record: libsodium could not start");
        return std::nullopt;
    }
    return WriteNewKey(dir / kKeyFileName);
}

std::optional<DataFolder::Key> DataFolder::WriteNewKey(const fs::path& keyFile) {
    Key key;
    randombytes_buf(key.data(), key.size());

    // Written in full under a temporary name (mkstemp makes it 0600), then linked into place:
    // a crash never leaves a short key file, and a key another process made first is kept.
    std::string temp = keyFile.string() + ".tmp-XXXXXX";
    // The temporary file sits in the key's own folder because a hard link cannot cross file
    // systems.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Debug::LogError("Player record: could not write the digest key in " + keyFile.parent_path().string() +
                        ": " + ErrnoText());
        return std::nullopt;
    }
    // The bytes reach the disk before the final name exists, so that name never stands for unsaved
    // data.
    bool written = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        Debug::LogError("Player record: could not write the digest key " + keyFile.string() + ": " +
                        std::strerror(writeErrno));
        return std::nullopt;
    }
    // Unlike rename, link fails with EEXIST instead of replacing a key already there. Removing the
    // temporary name afterwards leaves the linked file intact.
    bool linked = ::link(temp.c_str(), keyFile.c_str()) == 0;
    int linkErrno = errno;
    ::unlink(temp.c_str());
    if (linked) {
        SyncFolder(keyFile.parent_path());
        return key;
    }
    if (linkErrno == EEXIST) {
        // Another copy of the game made the key between our read and our link: use that one.
        sodium_memzero(key.data(), key.size());
        std::optional<std::string> bytes = ReadSmallFile(keyFile, kKeySize + 1);
        // If the other key cannot be read or is not 32 bytes, this falls through to the error
        // below and no key is returned.
        if (bytes.has_value() && bytes->size() == kKeySize) {
            std::memcpy(key.data(), bytes->data(), kKeySize);
            return key;
        }
    }
    Debug::LogError("Player record: could not put the digest key in place at " + keyFile.string() + ": " +
                    std::strerror(linkErrno));
    return std::nullopt;
}

}  // namespace qm
