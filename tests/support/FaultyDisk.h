#pragma once

#include <sqlite3.h>

#include <array>

namespace qm::test {

// Stands between SQLite and the disk while it lives, so a test can give the player record a full
// disk or a read-only file (which file permissions cannot do for root). Connections opened under
// it must be closed before it ends. One at a time.
class FaultyDisk {
public:
    bool full = false;      ///< every write fails as on a full disk
    bool readOnly = false;  ///< a database file opened from now on opens read-only

    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        vfs_.xOpen = &Open;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        current_ = nullptr;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

private:
    // A kind of file's own methods, and the same with its writes put through this disk.
    struct Methods {
        const sqlite3_io_methods* real;
        sqlite3_io_methods faulty;
    };
    static inline std::array<Methods, 8> known_{};

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        if (current_->readOnly && (flags & SQLITE_OPEN_MAIN_DB) != 0)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int code = current_->real_->xOpen(current_->real_, name, file, flags, outFlags);
        if (code != SQLITE_OK || file->pMethods == nullptr) return code;
        for (Methods& methods : known_) {
            if (methods.real == nullptr) {
                methods.real = file->pMethods;
                methods.faulty = *file->pMethods;
                methods.faulty.xWrite = &Write;
                methods.faulty.xTruncate = &Truncate;
                if (methods.faulty.iVersion >= 2 && methods.faulty.xShmMap != nullptr)
                    methods.faulty.xShmMap = &ShmMap;
            }
            if (methods.real == file->pMethods) {
                file->pMethods = &methods.faulty;
                break;
            }
        }
        return code;
    }

    static const sqlite3_io_methods* RealOf(const sqlite3_file* file) {
        for (const Methods& methods : known_) {
            if (&methods.faulty == file->pMethods) return methods.real;
        }
        return file->pMethods;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (current_ != nullptr && current_->full) return SQLITE_FULL;
        return RealOf(file)->xWrite(file, data, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (current_ != nullptr && current_->full) return SQLITE_FULL;
        return RealOf(file)->xTruncate(file, size);
    }
    // The WAL's shared index grows as a file does: on a full disk the file is made but cannot grow,
    // so a record first opened then cannot be read through its journal.
    static int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** mapped) {
        if (current_ == nullptr || !current_->full || extend == 0)
            return RealOf(file)->xShmMap(file, page, pageSize, extend, mapped);
        int code = RealOf(file)->xShmMap(file, page, pageSize, 0, mapped);
        if (code == SQLITE_OK && *mapped != nullptr) return code;
        return SQLITE_IOERR_SHMSIZE;
    }

    static inline FaultyDisk* current_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace qm::test
