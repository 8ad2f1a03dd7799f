// FaultyVfs.cpp — a pass-through VFS whose calls fail while a fault is set.
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

using Fault = FaultyVfs::Fault;

// Puts a copy of SQLite's default VFS in front of the real one, with its own open and delete. Each
// file it opens gets a table of forwarding methods, so a call from SQLite lands in a shim, which
// either returns the error of the current fault or passes the call to the real file. The fault is
// looked up at each call, so a change also reaches files already open. Fault, base and copy are
// shared by the whole process, so only one FaultyVfs may exist at a time.
std::atomic<Fault> gFault{Fault::None};
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gVfs;

// Our header, then the real file's own storage.
struct ShimFile {
    // Must stay first: SQLite holds a pointer to this header, and the shims cast it back to
    // ShimFile.
    sqlite3_file header;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }
bool faulty(Fault f) { return gFault.load() == f; }

int shimClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }

int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (faulty(Fault::IoError)) return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}

int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Overwriting existing pages fails too, not only growing the file.
    if (faulty(Fault::DiskFull)) return SQLITE_FULL;
    if (faulty(Fault::ReadOnly)) return SQLITE_READONLY;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}

int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int shimUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int shimShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    if (faulty(Fault::ReadOnly) || faulty(Fault::Denied)) return SQLITE_CANTOPEN;
    // With extend at 0 SQLite only asks for a region that already exists, which needs no space, so
    // that call still goes through.
    if (faulty(Fault::DiskFull) && extend) return SQLITE_IOERR_SHMSIZE;
    return real(f)->pMethods->xShmMap(real(f), page, pageSize, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

// The entries follow the field order of sqlite3_io_methods; version 3 is what lets SQLite use the
// shared-memory and fetch entries.
const sqlite3_io_methods kMethods = {
    3,           shimClose,      shimRead,         shimWrite,         shimTruncate,
    shimSync,    shimFileSize,   shimLock,         shimUnlock,        shimCheckReservedLock,
    shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
    shimShmBarrier, shimShmUnmap, shimFetch,       shimUnfetch,
};

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // file has methods of its own.
    shim->header.pMethods = nullptr;
    // The real file starts right behind the shim in the same block: with 8-byte pointers, at
    // offset 16.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    if (faulty(Fault::Denied)) return SQLITE_CANTOPEN;
    if (faulty(Fault::ReadOnly)) {
        // Read-only excludes both other flags, so READWRITE|CREATE becomes READONLY and a file
        // that does not exist fails to open.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = gBase->xOpen(gBase, name, shim->real, flags, outFlags);
    // Tests the methods and not rc, since an open that fails may still leave a real file to be
    // closed.
    if (shim->real->pMethods) shim->header.pMethods = &kMethods;
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (faulty(Fault::ReadOnly) || faulty(Fault::Denied)) return SQLITE_IOERR_DELETE;
    return gBase->xDelete(gBase, name, syncDir);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    // Has to run before the registration below; afterwards the default would be this shim, which
    // would then call itself without end.
    gBase = sqlite3_vfs_find(nullptr);
    // The copy keeps the base's entries for everything not replaced below.
    std::memcpy(&gVfs, gBase, sizeof gVfs);
    gVfs.zName = "pellowin-faulty";
    // SQLite allocates this many bytes per file, so it must cover the shim plus the real file's
    // storage.
    gVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + gBase->szOsFile;
    gVfs.pNext = nullptr;
    gVfs.xOpen = shimOpen;
    gVfs.xDelete = shimDelete;
    gFault = Fault::None;
    sqlite3_vfs_register(&gVfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&gVfs);
    gFault = Fault::None;
}

void FaultyVfs::set(Fault fault) { gFault = fault; }
