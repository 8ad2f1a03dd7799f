// FaultyVfs.h — SQLite's default file layer with a disk that fails on demand.
//
// While one exists it is SQLite's default VFS, so every store opened meanwhile goes
// through it; close those stores before it goes. Each fault fails the calls the way
// the Unix layer reports the real condition:
//   DiskFull  writes fail with SQLITE_FULL, growing the -shm with SQLITE_IOERR_SHMSIZE
//   ReadOnly  files open read-only, no new file, no -shm (a read-only mount)
//   Denied    no file opens at all (owned by another user, mode 600)
//   IoError   every read fails with SQLITE_IOERR_READ (a failing card)
#pragma once

class FaultyVfs {
public:
    enum class Fault { None, DiskFull, ReadOnly, Denied, IoError };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void set(Fault fault);
};
