// What happens when the store file is damaged, foreign, or cannot be written.

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <ostream>
#include <functional>
#include <iomanip>
#include <random>
#include <regex>
#include <sstream>

namespace {

using engine::KeyValueStore;
using namespace store_test;

// Checks what opening a store does when its path holds something unusable. Damaged or foreign
// files must be renamed with a time stamp, kept byte for byte, and replaced by a fresh store;
// single unreadable rows are skipped but stay in the file; a path that cannot hold a file yields a
// store that works in memory. Two tables list the cases, and each row's function sets up its
// trouble before the shared test body calls KeyValueStore::Open. The random bytes come from fixed
// seeds, so each run damages files in the same way.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// Every file in dir whose name starts with "prefs.db.corrupt-".
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) found.push_back(entry.path());
  }
  // Directory order is unspecified. After sorting, a name comes before longer names that extend
  // it, so the main file precedes its own "-wal" companion and callers can take element 0.
  std::sort(found.begin(), found.end());
  return found;
}

// Seconds between the YYYYMMDD-HHMMSS stamp in the name and now.
double StampAgeSeconds(const std::string& stamp) {
  std::tm tm{};
  std::istringstream in(stamp);
  in >> std::get_time(&tm, "%Y%m%d-%H%M%S");
  // An unreadable stamp counts as 1e9 seconds old, far beyond the caller's limit of 120, so it
  // fails the age check.
  if (in.fail()) return 1e9;
  // -1 lets mktime work out whether daylight saving applies. With the 0 left by the initialiser, a
  // summer stamp could come out an hour off, 3600 seconds against a limit of 120.
  tm.tm_isdst = -1;
  return std::difftime(std::time(nullptr), std::mktime(&tm));
}

// gtest names may only hold letters, digits and underscores.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  std::string name = param.param.what;
  // The cast matters because isalnum is undefined for negative char values. "a one-byte file"
  // becomes "a_one_byte_file"; two rows must not end up with the same name.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// damage gets a path where nothing exists yet and must leave a non-empty file there, since the
// test asserts that before opening the store.
struct CorruptCase {
  const char* what;
  std::function<void(const fs::path& file)> damage;
};

const std::vector<CorruptCase> kCorruptCases = {
    {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
    {"random bytes with a stale -wal",
     [](const fs::path& f) {
       WriteBytes(f, RandomBytes(4096, 2));
       // The += works on a temporary copy of the path and appends without a separator, giving
       // prefs.db-wal; the / operator would name a file inside prefs.db.
       WriteBytes(fs::path(f) += "-wal", RandomBytes(4096, 3));
     }},
    {"a short text file", [](const fs::path& f) { WriteBytes(f, "volume=7\n"); }},
    // SQLite takes a file shorter than its header for an empty database and
    // would write over it without a word.
    {"a one-byte file", [](const fs::path& f) { WriteBytes(f, "x"); }},
    {"ninety-nine bytes of text", [](const fs::path& f) { WriteBytes(f, std::string(99, 't')); }},
    {"a database with another program's table",
     [](const fs::path& f) {
       RawSql(f, "CREATE TABLE scores(name TEXT, laps INTEGER); INSERT INTO scores VALUES('ann', 3)");
     }},
    {"a prefs table of another shape",
     [](const fs::path& f) { RawSql(f, "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('a','b')"); }},
    {"a truncated store",
     [](const fs::path& f) {
       {
         auto store = KeyValueStore::Open(f, {});
         for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
         // Save moves the rows from the log into the main file, so that the cut below removes real
         // data.
         store->Save();
       }
       fs::resize_file(f, fs::file_size(f) / 2);
     }},
    // Opening must not fold the log into the damaged file before moving it.
    {"a truncated store with writes still in its -wal",
     [](const fs::path& f) {
       {
         auto store = KeyValueStore::Open(f, {});
         for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
         store->Save();
       }
       sqlite3* db = nullptr;
       sqlite3_open(f.c_str(), &db);
       // Closing the last connection normally folds the log into the database and deletes it. This
       // switch prevents that, so the update below stays in the -wal file.
       sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
       // Keys compare as text, so this matches key0, key1, key10 to key19 and key100 to key199,
       // 112 rows in all.
       sqlite3_exec(db, "UPDATE prefs SET value = 'late' WHERE key < 'key2'", nullptr, nullptr, nullptr);
       sqlite3_close(db);
       fs::resize_file(f, fs::file_size(f) / 2);
       // A failed ASSERT returns from this lambda only; the test body would still go on.
       ASSERT_GT(fs::file_size(fs::path(f) += "-wal"), 0u);
     }},
};

// Lets GoogleTest print the case by name instead of dumping the bytes of the struct. It is found
// through the argument's namespace, so it must stay in the same one as the type.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.what; }

class StoreRecoveryTest : public ::testing::TestWithParam<CorruptCase> {
 protected:
  TempDir dir_;
};

TEST_P(StoreRecoveryTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const fs::path file = dir_ / "prefs.db";
  GetParam().damage(file);
  // Both files are read before Open, which renames them, so that the copies can be compared
  // afterwards.
  const std::string original = ReadBytes(file);
  const fs::path wal = fs::path(file) += "-wal";
  const std::string originalWal = fs::exists(wal) ? ReadBytes(wal) : "";
  ASSERT_FALSE(original.empty());

  CapturedLog log;
  {
    auto store = KeyValueStore::Open(file, log.sink());
    ASSERT_EQ(log.lines().size(), 1u);
    const LogLine& line = log.lines()[0];
    EXPECT_FALSE(line.isError) << line.text;
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("moved aside to"), std::string::npos) << line.text;

    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("Fresh", 11);
  }

  // The main file is named by the stamp alone; companions carry their suffix.
  std::vector<fs::path> aside = MovedAside(dir_.path());
  ASSERT_FALSE(aside.empty());
  const std::string name = aside[0].filename().string();
  std::smatch m;
  // regex_match must cover the whole name, so a counter or companion suffix on the first entry
  // fails here. Group 1 captures the stamp for the age check.
  ASSERT_TRUE(std::regex_match(name, m, std::regex(R"(prefs\.db\.corrupt-(\d{8}-\d{6}))"))) << name;
  EXPECT_LT(std::abs(StampAgeSeconds(m[1].str())), 120.0) << name;
  EXPECT_EQ(ReadBytes(aside[0]), original) << "the damaged file must be kept byte for byte";
  if (!originalWal.empty()) {
    // The log has to move along under the same stamp: it holds the late writes, and left behind it
    // would lie next to the fresh database.
    EXPECT_EQ(ReadBytes(fs::path(aside[0]) += "-wal"), originalWal);
  }

  CapturedLog reopenLog;
  auto store = KeyValueStore::Open(file, reopenLog.sink());
  EXPECT_TRUE(reopenLog.lines().empty());
  EXPECT_EQ(store->GetInt("Fresh"), 11);
  EXPECT_EQ(RawSql(file, "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Corrupt, StoreRecoveryTest, ::testing::ValuesIn(kCorruptCases),
                         CaseName<CorruptCase>);

// Earlier copies from the same second (a crash loop) must stay as they are;
// the new one gets a counter. Every stamp the test could run into is taken.
TEST(StoreRecoveryRepeatTest, AnEarlierMovedAsideCopyIsNeverReplaced) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  std::vector<std::string> stamps;
  // end is computed from the already reduced t, so the loop covers 31 seconds, from one before now
  // to 29 after, and an Open within that time meets a taken name.
  for (std::time_t t = std::time(nullptr) - 1, end = t + 30; t <= end; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    stamps.push_back(stamp);
    WriteBytes(dir.path() / ("prefs.db.corrupt-" + stamps.back()), "earlier " + stamps.back());
  }
  const std::string damaged = RandomBytes(4096, 10);
  WriteBytes(file, damaged);
  KeyValueStore::Open(file, {}).reset();

  std::size_t withCounter = 0;
  for (const fs::path& p : MovedAside(dir.path())) {
    const std::string name = p.filename().string();
    // A bare stamp ends in a dash and six digits, so it can never end in "-2"; only the first
    // counter does.
    if (name.ends_with("-2")) {
      ++withCounter;
      EXPECT_EQ(ReadBytes(p), damaged) << name;
    } else {
      // The last 15 characters are the stamp: 8 date digits, a dash and 6 time digits.
      EXPECT_EQ(ReadBytes(p), "earlier " + name.substr(name.size() - 15)) << name;
    }
  }
  EXPECT_EQ(withCounter, 1u);
  EXPECT_EQ(MovedAside(dir.path()).size(), stamps.size() + 1);
}

// Rows a later game version might write (or a hand edit broke) are skipped,
// not fatal, and stay in the file.
TEST(StoreRecoveryRowsTest, UnreadableRowsAreSkippedAndKept) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // The temporary store creates the table and closes at the end of this statement, before RawSql
  // adds its rows.
  KeyValueStore::Open(file, {})->SetInt("Good", 4);
  // Each row breaks a different rule: an unknown type number, text under type 1, a number above
  // INT_MAX (2147483647), and a float stored as a plain real. changes() confirms that all four
  // went in.
  ASSERT_EQ(RawSql(file,
                   "INSERT INTO prefs VALUES('future', 9, x'00'), ('text as int', 1, 'seven'),"
                   "('too big', 1, 5000000000), ('float as real', 2, 0.5); SELECT changes()"),
            "4");

  CapturedLog log;
  auto store = KeyValueStore::Open(file, log.sink());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(log.lines()[0].isError);
  EXPECT_NE(log.lines()[0].text.find("ignored 4 entries"), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("Good"), 4);
  store.reset();
  // One good row plus the four skipped ones: opening and closing the store removed nothing.
  EXPECT_EQ(RawSql(file, "SELECT count(*) FROM prefs"), "5");
}

struct UnwritableCase {
  const char* what;
  // Prepares the obstacle inside dir and returns the store path to open.
  std::function<fs::path(const fs::path& dir)> block;
};

// Both obstacles hold for root too, unlike a chmod'ed folder.
const std::vector<UnwritableCase> kUnwritableCases = {
    {"parent is a regular file",
     [](const fs::path& dir) {
       // No folder can be created beneath a regular file, so the store cannot make the missing
       // "sub" parent.
       WriteBytes(dir / "blocker", "not a folder");
       return dir / "blocker" / "sub" / "prefs.db";
     }},
    {"path is a folder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "prefs.db");
       return dir / "prefs.db";
     }},
    {"empty path", [](const fs::path&) { return fs::path(); }},
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.what; }

class StoreUnwritableTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(StoreUnwritableTest, LogsOneErrorAndWorksInMemory) {
  TempDir dir;
  const fs::path file = GetParam().block(dir.path());
  CapturedLog log;
  auto store = KeyValueStore::Open(file, log.sink());

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].isError);
  EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
  EXPECT_FALSE(store->persistent());

  store->SetInt("Volume", 7);
  store->SetString("Car", "Kart");
  EXPECT_EQ(store->GetInt("Volume"), 7);
  EXPECT_EQ(store->GetString("Car"), "Kart");
  EXPECT_FALSE(store->Save());
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Volume"));
  EXPECT_EQ(log.lines().size(), 1u) << "memory-only writes are not failures";
  // An obstacle is not damage: the folder sitting at prefs.db, for one, must stay where it is.
  EXPECT_EQ(MovedAside(dir.path()).size(), 0u) << "nothing there was damaged";
  // Only the first case creates "blocker"; for the others this is false and the content check is
  // skipped.
  if (fs::is_regular_file(dir.path() / "blocker")) {
    EXPECT_EQ(ReadBytes(dir.path() / "blocker"), "not a folder");
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, StoreUnwritableTest, ::testing::ValuesIn(kUnwritableCases),
                         CaseName<UnwritableCase>);

}  // namespace
