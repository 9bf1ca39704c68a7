#include "platform/RecordLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Debug.h"

namespace qm {

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// The lock is the folder's own flock: one per open folder, so two holders in one process exclude
// each other as two processes do, and a program the game starts does not inherit it.
RecordLock::Result RecordLock::Take(const std::filesystem::path& dir) {
    Release();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("Player record: could not open the data folder " + dir.string() +
                        " to hold it: " + std::strerror(errno));
        return Result::Failed;
    }
    int code = 0;
    do {
        code = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (code != 0 && errno == EINTR);
    if (code != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            Debug::LogError("Player record: " + dir.string() + " is in use by another copy of the game");
            return Result::InUse;
        }
        Debug::LogError("Player record: could not hold the data folder " + dir.string() + ": " +
                        std::strerror(error));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void RecordLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor of the folder drops its lock
    fd_ = -1;
}

std::string RecordLock::RefusalText(Result result, const std::filesystem::path& dir) {
    if (result == Result::InUse)
        return "the player record in " + dir.string() + " is in use by another copy of the game";
    return "cannot hold the player record in " + dir.string() + " for this copy of the game";
}

}  // namespace qm
