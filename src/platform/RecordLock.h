#pragma once

#include <filesystem>
#include <string>

namespace qm {

// A running game's hold on its data folder: while one copy of the game holds it, no other copy
// writes the record there. The system drops it when the process ends however it ends, so a
// killed game never leaves the folder locked. It needs no file of its own, so a full disk or a
// read-only folder takes it as well.
class RecordLock {
public:
    enum class Result { Held, InUse, Failed };

    RecordLock() = default;
    ~RecordLock() { Release(); }
    RecordLock(RecordLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    RecordLock& operator=(RecordLock&& other) noexcept;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    // Takes the folder (made already) without waiting; InUse while another copy holds it.
    Result Take(const std::filesystem::path& dir);
    bool IsHeld() const { return fd_ >= 0; }
    void Release();

    // What a copy that could not take the folder says (Failed: the reason is in the log).
    static std::string RefusalText(Result result, const std::filesystem::path& dir);

private:
    int fd_ = -1;
};

}  // namespace qm
