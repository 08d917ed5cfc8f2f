// The store under faults from outside: another writer holding the lock, a
// full disk (a real small tmpfs when the test may mount one, else a file
// layer that runs out of room), and folders it can read but not write.

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/FaultyVfs.h"
#include "tests/platform/store/SmallDisk.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::KeyValueStore;
using namespace store_test;

std::string Key(int i) { return "key" + std::to_string(i); }

bool AnyLineHas(const CapturedLog& log, const std::string& text) {
  for (const LogLine& l : log.lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

// Another program takes the write lock for longer than the store waits, and
// writes rows of its own while the store is behind. Catching up must write
// back only what this store changed, one row at a time, and leave the other
// rows alone: theirs, and the one this build cannot read.
TEST(StoreOtherWriterTest, CatchingUpKeepsEveryRowItDidNotChange) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  KeyValueStore::Open(file, {})->SetInt("Mine", 1);
  ASSERT_EQ(RawSql(file, "INSERT INTO prefs VALUES('future', 9, x'00'); SELECT changes()"), "1");

  CapturedLog log;
  auto store = KeyValueStore::Open(file, log.sink());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Mine", 2);
  store->SetString("Car", "Kart");
  EXPECT_EQ(store->pendingWrites(), 2u);
  ASSERT_EQ(sqlite3_exec(other, "INSERT INTO prefs VALUES('Theirs', 1, 7); COMMIT", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  store->SetInt("After", 3);
  EXPECT_EQ(store->pendingWrites(), 0u);
  EXPECT_TRUE(AnyLineHas(log, "writable again")) << "the store says when it has caught up";
  EXPECT_EQ(RawSql(file, "SELECT value FROM prefs WHERE key = 'Theirs'"), "7");
  EXPECT_EQ(RawSql(file, "SELECT count(*) FROM prefs WHERE key = 'future'"), "1");
  EXPECT_EQ(RawSql(file, "SELECT value FROM prefs WHERE key = 'Mine'"), "2");
  EXPECT_EQ(RawSql(file, "SELECT value FROM prefs WHERE key = 'Car'"), "Kart");
  EXPECT_EQ(RawSql(file, "SELECT value FROM prefs WHERE key = 'After'"), "3");
}

// A folder with a limited amount of free space, as a real tmpfs or as the
// fault-injecting file layer.
class Room {
 public:
  virtual ~Room() = default;
  virtual const fs::path& folder() const = 0;
  virtual void Leave(std::size_t bytes) = 0;  // free space from now on
};

class TmpfsRoom final : public Room {
 public:
  TmpfsRoom() : disk_(8 << 20) {}
  bool available() const { return disk_.available(); }
  const std::string& why() const { return disk_.why(); }
  const fs::path& folder() const override { return disk_.path(); }
  void Leave(std::size_t bytes) override {
    disk_.FreeAll();
    disk_.FillLeaving(bytes);
  }

 private:
  SmallDisk disk_;
};

class VfsRoom final : public Room {
 public:
  const fs::path& folder() const override { return dir_.path(); }
  void Leave(std::size_t bytes) override { vfs_.SetFreeBytes(static_cast<sqlite3_int64>(bytes)); }

 private:
  TempDir dir_;
  FaultyVfs vfs_;
};

struct RoomCase {
  const char* what;
  std::function<std::unique_ptr<Room>(std::string& skip)> make;
};

const RoomCase kRooms[] = {
    {"tmpfs",
     [](std::string& skip) -> std::unique_ptr<Room> {
       auto room = std::make_unique<TmpfsRoom>();
       if (!room->available()) {
         skip = room->why();
         return nullptr;
       }
       return room;
     }},
    {"file_layer", [](std::string&) -> std::unique_ptr<Room> { return std::make_unique<VfsRoom>(); }},
};

class StoreFullDiskTest : public ::testing::TestWithParam<RoomCase> {
 protected:
  void SetUp() override {
    std::string skip;
    room_ = GetParam().make(skip);
    if (!room_) GTEST_SKIP() << skip;
  }
  fs::path file() const { return room_->folder() / "prefs.db"; }
  std::unique_ptr<Room> room_;
};

// Many small writes on a nearly full disk: when the write-ahead log finds no
// room to grow it is folded into the file and starts over, so writes go on
// in a quarter of a megabyte (the log alone would need 1 MB, and with
// SQLite's default 4 MB, failing for good after some 60 writes).
TEST_P(StoreFullDiskTest, ManySmallWritesFitInLittleRoom) {
  KeyValueStore::Open(file(), {})->SetInt("seed", 1);
  room_->Leave(256 * 1024);
  CapturedLog log;
  {
    auto store = KeyValueStore::Open(file(), log.sink());
    for (int i = 0; i < 3000; ++i) store->SetInt("Counter" + std::to_string(i % 50), i);
    EXPECT_EQ(store->pendingWrites(), 0u);
  }
  EXPECT_EQ(log.errors(), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_EQ(RawSql(file(), "SELECT value FROM prefs WHERE key = 'Counter49'"), "2999");
}

// A full disk fails writes; room for a few rows again is enough for the
// backlog of changed keys to go in (a rewrite of the whole store would need
// about the store's size), and later writes are saved as usual.
TEST_P(StoreFullDiskTest, AfterAFullDiskLittleRoomTakesTheBacklog) {
  {
    auto store = KeyValueStore::Open(file(), {});
    for (int i = 0; i < 2000; ++i) store->SetString(Key(i), std::string(200, 'v'));
    ASSERT_TRUE(store->Save());
  }
  CapturedLog log;
  auto store = KeyValueStore::Open(file(), log.sink());
  room_->Leave(0);
  for (int i = 0; i < 20; ++i) store->SetInt(Key(i), i);
  EXPECT_EQ(store->pendingWrites(), 20u);
  EXPECT_EQ(log.errors(), 1u) << "a run of failures is reported once";
  EXPECT_FALSE(store->playerNotice().empty()) << "the player is told progress is not being saved";

  room_->Leave(128 * 1024);  // a quarter of the store's ~500 KB
  store->SetInt("Later", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->pendingWrites(), 0u);
  EXPECT_TRUE(AnyLineHas(log, "writable again"));
  for (int i = 0; i < 30; ++i) store->SetInt("AfterRoom" + std::to_string(i), i);
  EXPECT_EQ(store->pendingWrites(), 0u);
  store.reset();

  auto reread = KeyValueStore::Open(file(), {});
  EXPECT_EQ(reread->GetInt(Key(0), -1), 0);
  EXPECT_EQ(reread->GetInt(Key(19), -1), 19);
  EXPECT_EQ(reread->GetString(Key(20)), std::string(200, 'v'));
  EXPECT_EQ(reread->GetInt("Later"), 1);
  EXPECT_EQ(reread->GetInt("AfterRoom29"), 29);
}

INSTANTIATE_TEST_SUITE_P(Rooms, StoreFullDiskTest, ::testing::ValuesIn(kRooms),
                         [](const auto& param) { return std::string(param.param.what); });

// The store cannot be written (its folder turned read-only, or the disk is
// full so not even the shared-memory index fits): the player's progress is
// still read, the game says why nothing is kept, and nothing is moved aside.
struct StuckCase {
  const char* what;
  std::function<bool(SmallDisk&)> block;
};

const StuckCase kStuckCases[] = {
    {"read_only_folder", [](SmallDisk& d) { return d.MakeReadOnly(); }},
    {"full_disk",
     [](SmallDisk& d) {
       d.FillLeaving(0);
       return true;
     }},
};

class StoreStuckTest : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StoreStuckTest, ReadableProgressIsLoadedAndTheReasonGiven) {
  SmallDisk disk(1 << 20);
  if (!disk.available()) GTEST_SKIP() << disk.why();
  const fs::path file = disk.path() / "prefs.db";
  {
    auto store = KeyValueStore::Open(file, {});
    store->SetInt("TotalStar", 42);
    store->SetString("GameMode", "Wheel");
  }
  ASSERT_TRUE(GetParam().block(disk));

  CapturedLog log;
  auto store = KeyValueStore::Open(file, log.sink());
  EXPECT_EQ(store->GetInt("TotalStar"), 42);
  EXPECT_EQ(store->GetString("GameMode"), "Wheel");
  EXPECT_FALSE(store->persistent());
  ASSERT_EQ(log.errors(), 1u);
  EXPECT_TRUE(AnyLineHas(log, "2 entries are loaded")) << log.lines()[0].text;
  EXPECT_FALSE(store->playerNotice().empty());
  store->SetInt("TotalStar", 43);
  EXPECT_EQ(store->GetInt("TotalStar"), 43) << "the session goes on in memory";
  for (const auto& entry : fs::directory_iterator(disk.path()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Stuck, StoreStuckTest, ::testing::ValuesIn(kStuckCases),
                         [](const auto& param) { return std::string(param.param.what); });

// A companion that is not a plain file would let the store open and then
// fail every write; it is moved aside (kept, never deleted) and the store
// works as usual.
TEST(StoreCompanionTest, AFolderWhereTheIndexBelongsIsMovedAsideAndWritesWork) {
  for (const char* suffix : {"-shm", "-wal"}) {
    SCOPED_TRACE(suffix);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    KeyValueStore::Open(file, {})->SetInt("Kept", 5);
    fs::path odd = file;
    odd += suffix;
    fs::create_directory(odd);
    WriteBytes(odd / "inside", "someone's file");

    CapturedLog log;
    {
      auto store = KeyValueStore::Open(file, log.sink());
      EXPECT_TRUE(store->persistent());
      EXPECT_EQ(store->GetInt("Kept"), 5);
      store->SetInt("New", 6);
      EXPECT_EQ(store->pendingWrites(), 0u);
    }
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_TRUE(AnyLineHas(log, "was not a plain file; moved aside to"));
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (fs::is_directory(entry) && fs::exists(entry.path() / "inside")) keptAside = true;
    }
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(KeyValueStore::Open(file, {})->GetInt("New"), 6);
  }
}

}  // namespace
