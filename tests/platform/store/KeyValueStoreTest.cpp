// Typed reads, persistence across reopen, and runtime write failures.

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::KeyValueStore;
using engine::StoreEntry;
using engine::StoreValue;
using engine::ValueType;
using namespace std::string_literals;
using namespace store_test;

// Drives the key-value store through its public calls: typed reads with defaults, replacement,
// listing, deletion, saving, failed writes and saturating counters. Test values travel as a
// StoreValue variant, and a pair of helpers turns the alternative it holds into the matching Set
// or Get call, so one loop can cover ints, floats and text. The fixture gives each test its own
// folder and log; Reopen opens the same prefs.db again, so what a second store returns must have
// come through the file. Usually the first store is destroyed before that, by leaving a scope or
// by reset().
void Write(KeyValueStore& store, const std::string& key, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// The type of def picks the getter, whatever type was stored, which is how a row asks for an int
// where text was written. A further variant type would need a branch here, or std::get throws, and
// one in Write, which would silently store nothing.
StoreValue Read(const KeyValueStore& store, const std::string& key, const StoreValue& def) {
  if (const int* i = std::get_if<int>(&def)) return store.GetInt(key, *i);
  if (const float* f = std::get_if<float>(&def)) return store.GetFloat(key, *f);
  return store.GetString(key, std::get<std::string>(def));
}

// Float comparison by bits, so -0, NaN payloads and rounding all count.
bool SameBits(const StoreValue& a, const StoreValue& b) {
  // Both pointers are set only when both sides are floats. Any other pair falls to variant
  // equality, which is false when the types differ. By bits, -0.f (0x80000000) and 0.f (0) differ,
  // although == calls them equal.
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

struct ReadCase {
  const char* what;
  std::optional<StoreValue> written;  // nullopt: the key is never written
  StoreValue def;                      // its type picks GetInt/GetFloat/GetString
  StoreValue expected;
};

// Row i lives under the key "case" + i, in the write loop and in the check alike. Where the stored
// type differs from the default's type, the default comes back with no conversion: 3.f read as int
// gives 0, not 3.
const std::vector<ReadCase> kReadCases = {
    {"absent int", std::nullopt, 7, 7},
    {"absent float", std::nullopt, 1.5f, 1.5f},
    {"absent text", std::nullopt, "fallback"s, "fallback"s},
    {"text read as int, default 0", "Wheel"s, 0, 0},
    {"text read as int, default 7", "Wheel"s, 7, 7},
    {"numeric text is not parsed as int", "5"s, -1, -1},
    {"float read as int", 3.f, 0, 0},
    {"int read as float", 3, 2.5f, 2.5f},
    {"int read as text", 5, "d"s, "d"s},
    {"float read as text", 0.5f, "d"s, "d"s},
    {"lowest int", INT_MIN, 0, INT_MIN},
    {"highest int", INT_MAX, 0, INT_MAX},
    {"float that has no exact decimal form", 0.07f, 0.f, 0.07f},
    {"text with unicode and quotes", "Zürich 🚗 \"fast\" 'lap'"s, ""s, "Zürich 🚗 \"fast\" 'lap'"s},
    {"empty text is a value, not absence", ""s, "d"s, ""s},
};

// GoogleTest builds a new fixture for each test, but within one test every store from Reopen
// shares log_, so assertions on its lines count messages from all of them.
class StoreFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(dir_ / "prefs.db", log_.sink()); }

  TempDir dir_;
  CapturedLog log_;
};

TEST_F(StoreFileTest, TypedReadsFollowTheRulesBeforeAndAfterReopen) {
  auto check = [](const KeyValueStore& store, const char* when) {
    for (std::size_t i = 0; i < kReadCases.size(); ++i) {
      const ReadCase& c = kReadCases[i];
      const std::string key = "case" + std::to_string(i);
      SCOPED_TRACE(std::string(c.what) + " (" + when + ")");
      EXPECT_TRUE(SameBits(Read(store, key, c.def), c.expected));
      // Asked after the read on purpose: a getter that stored its default would make an absent key
      // exist by now, or at the latest in the check after reopening.
      EXPECT_EQ(store.HasKey(key), c.written.has_value()) << "a default must never be stored";
    }
  };
  {
    auto store = Reopen();
    ASSERT_TRUE(store->persistent());
    for (std::size_t i = 0; i < kReadCases.size(); ++i) {
      if (kReadCases[i].written) Write(*store, "case" + std::to_string(i), *kReadCases[i].written);
    }
    check(*store, "same session");
  }
  check(*Reopen(), "after reopen");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreFileTest, WritingAnotherTypeReplacesValueAndType) {
  {
    auto store = Reopen();
    store->SetString("Crash", "x");
    store->SetFloat("Crash", 3.f);
    EXPECT_EQ(store->GetString("Crash", "d"), "d");
    EXPECT_EQ(store->GetInt("Crash"), 0);
    EXPECT_EQ(store->GetFloat("Crash"), 3.f);
  }
  auto store = Reopen();
  EXPECT_EQ(store->Entries(), (std::vector<StoreEntry>{{"Crash", ValueType::Float, "3"}}));
  store->SetInt("Crash", 4);
  // The first store is still open and was not saved, so this second one sees 4 only if SetInt
  // itself reached the database.
  EXPECT_EQ(Reopen()->Entries(), (std::vector<StoreEntry>{{"Crash", ValueType::Int, "4"}}));
}

TEST_F(StoreFileTest, EdgeValuesAndKeysSurviveReopenBitExact) {
  const float nanWithPayload = std::bit_cast<float>(std::uint32_t{0x7fc12345});
  // The key holding SQL must be treated as plain data, and the s suffix keeps all 10 characters of
  // the text with a nul, where a plain C string would end after 3.
  const std::vector<std::pair<std::string, StoreValue>> values = {
      {"neg zero", -0.f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"max", std::numeric_limits<float>::max()},
      {"-inf", -std::numeric_limits<float>::infinity()},
      {"nan payload", nanWithPayload},
      {"x'); DROP TABLE prefs; --", "still just a key"s},
      {"text with nul", "nul\0inside"s},
      {"long text", std::string(100'000, 'L')},
      {"", "the empty key is a key too"s},
      {"Pilot 🚗 \"Ünal\"", 12},
  };
  {
    auto store = Reopen();
    for (const auto& [key, value] : values) Write(*store, key, value);
  }
  auto store = Reopen();
  EXPECT_EQ(store->Entries().size(), values.size());
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    // The default takes the value's type so that Read calls the right getter, and it equals none
    // of the stored values, so a lost key cannot pass as a match.
    const StoreValue def = std::holds_alternative<std::string>(value) ? StoreValue("absent"s)
                           : std::holds_alternative<int>(value)       ? StoreValue(-1)
                                                                      : StoreValue(1.f);
    EXPECT_TRUE(SameBits(Read(*store, key, def), value));
  }
}

TEST_F(StoreFileTest, KeysAreCaseSensitive) {
  {
    auto store = Reopen();
    store->SetInt("Volume", 1);
    store->SetInt("volume", 2);
    store->SetInt("VOLUME", 3);
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("Volume"), 1);
  EXPECT_EQ(store->GetInt("volume"), 2);
  EXPECT_EQ(store->GetInt("VOLUME"), 3);
  EXPECT_FALSE(store->HasKey("VoLuMe"));
}

TEST_F(StoreFileTest, EntriesAreSortedByKeyWithReadableValues) {
  auto store = Reopen();
  store->SetString("b", "x");
  store->SetInt("a", -3);
  store->SetFloat("c", 0.07f);
  store->SetFloat("B", 1e10f);
  // Keys sort by character code, not alphabetically: 'B' (66) comes before 'a' (97). Floats are
  // listed in short form, 0.07 rather than the longer exact value of the nearest float.
  EXPECT_EQ(store->Entries(), (std::vector<StoreEntry>{{"B", ValueType::Float, "1e+10"},
                                                       {"a", ValueType::Int, "-3"},
                                                       {"b", ValueType::String, "x"},
                                                       {"c", ValueType::Float, "0.07"}}));
}

TEST_F(StoreFileTest, DeleteAllEmptiesMemoryAndFile) {
  {
    auto store = Reopen();
    store->SetInt("Laps", 3);
    store->SetString("Car", "Kart");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Laps"));
    EXPECT_TRUE(store->Entries().empty());
    // Written after the wipe, this row must be the only survivor, which shows that the deletion
    // does not reach forward to later writes.
    store->SetInt("After", 1);
  }
  EXPECT_EQ(Reopen()->Entries(), (std::vector<StoreEntry>{{"After", ValueType::Int, "1"}}));
  EXPECT_EQ(RawSql(dir_ / "prefs.db", "SELECT count(*) FROM prefs"), "1");
}

TEST_F(StoreFileTest, SaveFoldsTheWriteAheadLogIntoTheFile) {
  auto store = Reopen();
  store->SetInt("Laps", 3);
  const fs::path wal = dir_ / "prefs.db-wal";
  ASSERT_GT(fs::file_size(wal), 0u) << "writes are expected to land in the write-ahead log first";
  EXPECT_TRUE(store->Save());
  // The store is still open, so Save itself must have emptied the log; SQLite's own cleanup when
  // the last connection closes cannot be the cause.
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(RawSql(dir_ / "prefs.db", "SELECT value FROM prefs WHERE key = 'Laps'"), "3");
}

// Another connection holding the write lock makes writes fail the way a full
// disk would: the values must stay readable and reach the file once it can
// be written again.
TEST_F(StoreFileTest, FailedWritesAreLoggedOnceKeptInMemoryAndSavedLater) {
  auto store = Reopen();
  store->SetInt("Before", 1);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &blocker), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nobody yet.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("Locked", 5);
  store->SetString("Locked too", "six");
  // A wipe under the lock must also drop the two values still waiting, leaving "After delete" as
  // the only entry.
  store->DeleteAll();
  store->SetFloat("After delete", 0.25f);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->GetFloat("After delete"), 0.25f);
  EXPECT_FALSE(store->HasKey("Before"));
  // Five calls ran under the lock (two sets, the wipe, another set and Save), yet one line is
  // logged, naming the first key that failed.
  ASSERT_EQ(log_.lines().size(), 1u) << "a run of failures is reported once";
  EXPECT_TRUE(log_.lines()[0].isError);
  EXPECT_NE(log_.lines()[0].text.find("'Locked'"), std::string::npos) << log_.lines()[0].text;

  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);

  EXPECT_TRUE(store->Save());
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_FALSE(log_.lines()[1].isError) << log_.lines()[1].text;
  store.reset();
  // "Before" was already in the file, so it would reappear here if the blocked DeleteAll were not
  // carried out along with the later write.
  EXPECT_EQ(Reopen()->Entries(), (std::vector<StoreEntry>{{"After delete", ValueType::Float, "0.25"}}));
}

// Counters stop at the ends of the int range instead of wrapping; what is
// stored is what AddInt returns, and it survives a reopen.
TEST_F(StoreFileTest, AddIntSaturatesAtBothEndsOfTheRange) {
  struct Case {
    std::optional<StoreValue> before;  // nullopt: absent, read with the default
    int def, delta, after;
  };
  const Case cases[] = {
      {std::nullopt, 0, 3, 3},
      {std::nullopt, 10, -4, 6},
      {INT_MAX, 0, 1, INT_MAX},
      {INT_MAX - 2, 0, 5, INT_MAX},
      {INT_MIN, 0, -1, INT_MIN},
      {-5, 0, INT_MIN, INT_MIN},
      {"Wheel"s, 1, INT_MAX, INT_MAX},  // another type reads as the default
  };
  auto store = Reopen();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string key = "Counter" + std::to_string(i);
    if (c.before) Write(*store, key, *c.before);
    // AddInt takes the delta before the default, the reverse of their order in Case. Row 1 has
    // default 10 and delta -4, giving 6; row 3 would pass INT_MAX by 3 and stops there.
    EXPECT_EQ(store->AddInt(key, c.delta, c.def), c.after) << key;
    EXPECT_EQ(store->GetInt(key), c.after) << key;
  }
  store.reset();
  auto reopened = Reopen();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(reopened->GetInt("Counter" + std::to_string(i)), cases[i].after) << i;
}

// A store made for memory only is no failure, so Save answers false without logging anything.
TEST(StoreInMemoryTest, WorksButNeverClaimsToHaveSaved) {
  CapturedLog log;
  auto store = KeyValueStore::InMemory(log.sink());
  store->SetInt("Laps", 3);
  EXPECT_EQ(store->GetInt("Laps"), 3);
  EXPECT_FALSE(store->persistent());
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
