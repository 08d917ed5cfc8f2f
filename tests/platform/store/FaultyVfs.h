#pragma once

// A SQLite file layer over the normal one that behaves like a disk with a
// fixed amount of free space: a write that would grow the files past it
// fails with SQLITE_FULL, as on a full disk. Installed as the default layer
// for its lifetime, so the store under test uses it without knowing.
// Rewriting bytes that exist costs nothing; truncating and deleting files
// give their bytes back. For machines where SmallDisk cannot mount.

#include <sqlite3.h>

#include <cstring>
#include <new>

namespace store_test {

class FaultyVfs {
 public:
  FaultyVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void SetFreeBytes(sqlite3_int64 bytes) { free_ = bytes; }
  sqlite3_int64 freeBytes() const { return free_; }

 private:
  struct File {
    sqlite3_file base;
    FaultyVfs* owner;
    sqlite3_file* real;  // the normal layer's file, right behind this struct
  };

  static FaultyVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_int64 Size(File& f) {
    sqlite3_int64 size = 0;
    f.real->pMethods->xFileSize(f.real, &size);
    return size;
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File& f = Of(file);
    f.owner = &Of(vfs);
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.base.pMethods = nullptr;
    const int rc = f.owner->real_->xOpen(f.owner->real_, name, f.real, flags, outFlags);
    if (f.real->pMethods) f.base.pMethods = &kMethods;
    return rc;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultyVfs& self = Of(vfs);
    sqlite3_int64 size = 0;
    if (FILE* in = std::fopen(name, "rb")) {
      std::fseek(in, 0, SEEK_END);
      size = std::ftell(in);
      std::fclose(in);
    }
    const int rc = self.real_->xDelete(self.real_, name, syncDir);
    if (rc == SQLITE_OK) self.free_ += size;
    return rc;
  }

  static int Close(sqlite3_file* file) { return Of(file).real->pMethods->xClose(Of(file).real); }
  static int Read(sqlite3_file* file, void* buf, int n, sqlite3_int64 at) {
    return Of(file).real->pMethods->xRead(Of(file).real, buf, n, at);
  }
  static int Write(sqlite3_file* file, const void* buf, int n, sqlite3_int64 at) {
    File& f = Of(file);
    const sqlite3_int64 growth = at + n - Size(f);
    if (growth > 0) {
      if (growth > f.owner->free_) return SQLITE_FULL;
      f.owner->free_ -= growth;
    }
    return f.real->pMethods->xWrite(f.real, buf, n, at);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& f = Of(file);
    const sqlite3_int64 before = Size(f);
    const int rc = f.real->pMethods->xTruncate(f.real, size);
    if (rc == SQLITE_OK && before > size) f.owner->free_ += before - size;
    return rc;
  }
  static int Sync(sqlite3_file* file, int flags) { return Of(file).real->pMethods->xSync(Of(file).real, flags); }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Of(file).real->pMethods->xFileSize(Of(file).real, size);
  }
  static int Lock(sqlite3_file* file, int level) { return Of(file).real->pMethods->xLock(Of(file).real, level); }
  static int Unlock(sqlite3_file* file, int level) { return Of(file).real->pMethods->xUnlock(Of(file).real, level); }
  static int CheckReserved(sqlite3_file* file, int* out) {
    return Of(file).real->pMethods->xCheckReservedLock(Of(file).real, out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    // The store's space reservation ask (chunk size) would grow files
    // behind the budget's back; the rest passes through.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_OK;
    return Of(file).real->pMethods->xFileControl(Of(file).real, op, arg);
  }
  static int SectorSize(sqlite3_file* file) { return Of(file).real->pMethods->xSectorSize(Of(file).real); }
  static int Characteristics(sqlite3_file* file) {
    return Of(file).real->pMethods->xDeviceCharacteristics(Of(file).real);
  }
  static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Of(file).real->pMethods->xShmMap(Of(file).real, page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Of(file).real->pMethods->xShmLock(Of(file).real, offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { Of(file).real->pMethods->xShmBarrier(Of(file).real); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Of(file).real->pMethods->xShmUnmap(Of(file).real, deleteFlag);
  }
  // Memory-mapped access would bypass Write; it is off (version 2 methods).

  static constexpr sqlite3_io_methods kMethods = {
      2,           &Close,        &Read,          &Write,           &Truncate, &Sync,     &FileSize,
      &Lock,       &Unlock,       &CheckReserved, &FileControl,     &SectorSize, &Characteristics,
      &ShmMap,     &ShmLock,      &ShmBarrier,    &ShmUnmap,        nullptr,   nullptr};

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_int64 free_ = 1LL << 40;
};

}  // namespace store_test
