/*
 * Checks the settings file as a .NET binary serialization stream, in both directions. Streams are
 * built by hand with the Bytes helper, one record after another, and have to decode to the
 * matching VOK_Data. What the program writes is compared byte for byte with such a stream.
 * Foreign, damaged or inconsistent streams must be refused with a reason and the file left
 * untouched. Object ids tie the records together, so a change to one id needs the same change in
 * every reference to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "sdk/vok/SettingsFileFormat.h"
#include "sdk/vok/VOK_Ads.h"
#include "tests/support/NrbfBytes.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace vok;
using testing_nrbf::Bytes;

const char* const kLib = "VokSdk, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
// The element's library is part of the list's type name, so this text changes whenever the
// library's identity does.
const std::string kAppList = std::string("System.Collections.Generic.List`1[[VOK.AppData_Struct, ") + kLib + "]]";

// The temporary stream closes with the statement, so the next reader sees the whole file. No bytes
// at all still create an empty file, which one case below needs.
void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// A file that cannot be opened reads as an empty vector, without an error.
std::vector<uint8_t> Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Test fixtures double as the fuzzer's seed corpus: CURB_WRITE_CORPUS=DIR
// writes each one there.
void Seed(const char* name, const std::vector<uint8_t>& bytes) {
  // Does nothing unless the variable is set. The folder has to exist already, as Put neither
  // creates it nor reports a failure.
  if (const char* dir = std::getenv("CURB_WRITE_CORPUS")) Put(fs::path(dir) / name, bytes);
}

// The root VOK_Data's class record (object 1, library 2), up to its values.
void DataHead(Bytes& s) {
  // Each member of type 4 is described by a class name and a library id. The three pairs are
  // followed by one more 2, the library of VOK_Data itself, and the caller writes the three values
  // next.
  s.classHead(false, 1, "VOK.VOK_Data", {"remoteSettings_VOK", "appsList", "creativeGroup"}, {4, 4, 4})
      .str("VOK.RemoteSettings_VOK").i32(2).str("VOK.AppsList").i32(2).str("VOK.CreativeGroup").i32(2).i32(2);
}

// The remote settings' class record: thirteen string members.
void RemoteSettingsHead(Bytes& s, int32_t id) {
  // String members of type 1 need no further description, so the library id follows directly. The
  // caller then has to write exactly thirteen values. The id is a parameter because the two
  // streams below number this object differently.
  s.classHead(false, id, "VOK.RemoteSettings_VOK",
              {"unityAdsIOS", "unityAdsGP", "admobIOSAppID", "admobIOSInterstitial", "admobIOSRewarded", "admobIOSBanner",
               "admobIOSNative", "admobGPAppID", "admobGPInterstitial", "admobGPRewarded", "admobGPBanner", "admobGPNative",
               "creativeGroup"},
              {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})
      .i32(2);
}

// A VOK_Data as the .NET binary formatter writes it, record by record:
// objects numbered as they are first met, the library numbered among them,
// referred objects written breadth first after the root, each class's later
// objects as class-with-id records, the shared empty string and the shared
// empty item array of empty lists as references, strings parsed from JSON
// as separate instances even when equal, item arrays at their capacity with
// the spare slots as null runs (a single null, a short run, a long run).
std::vector<uint8_t> FormatterStream() {
  Bytes s;
  s.header(1).library(2, kLib);
  DataHead(s);
  // References to objects whose records come later in the stream.
  s.ref(3).ref(4).ref(5);
  RemoteSettingsHead(s, 3);
  // Thirteen values in member order. The empty string is written once as object 8 and referred to
  // afterwards, while "banner-1" is written twice, as objects 9 and 12.
  s.string(6, "ios-video").string(7, "gp-video").string(8, "").ref(8).ref(8).string(9, "banner-1").ref(8)
      .string(10, "ca-app-pub-1~2").string(11, "ca-app-pub-1/3").ref(8).string(12, "banner-1").ref(8).string(13, "Drivers");
  s.classHead(false, 4, "VOK.AppsList", {"gameList"}, {3}).str(kAppList).i32(2).ref(14);
  s.classHead(false, 5, "VOK.CreativeGroup", {"appNames_GP", "appNames_IOS"}, {3, 3}).str(kStringList).str(kStringList).i32(2)
      .ref(15).ref(16);
  // With true as its first argument a class record belongs to the runtime and carries no library
  // id of its own; the 2 here belongs to the element class. The values are the item array, the
  // size and the version.
  s.classHead(true, 14, kAppList, {"_items", "_size", "_version"}, {4, 0, 0}).str("VOK.AppData_Struct[]").i32(2).u8(8).u8(8)
      .ref(17).i32(2).i32(2);
  s.classHead(true, 15, kStringList, {"_items", "_size", "_version"}, {6, 0, 0}).u8(8).u8(8).ref(18).i32(3).i32(3);
  // Takes its member names and types from object 15, so only the values follow. Its item array 19
  // is shared with the other empty list, object 31.
  s.classWithId(16, 15).ref(19).i32(0).i32(0);
  // Spelled out field by field: object 17 has four slots, filled by two references and a run of
  // two nulls, while its list gives a size of 2.
  s.u8(7).i32(17).u8(0).i32(1).i32(4).u8(4).str("VOK.AppData_Struct").i32(2).ref(20).ref(21).nulls(2);
  s.stringArray(18, 4).string(22, "Zerur Uvavi 3D").string(23, "Curbster").string(24, "\xC3\x9Cn\xC3\xAF \xF0\x9F\x9A\x95").null();
  s.stringArray(19, 0);
  s.classHead(false, 20, "VOK.AppData_Struct", {"name", "playStoreLink", "appStoreLink", "imageUrls"}, {1, 1, 1, 3})
      .str(kStringList).i32(2);
  s.string(25, "Zerur Uvavi 3D").string(26, "https://play.example/zerur").ref(8).ref(27);
  s.classWithId(21, 20).string(28, "Curbster").string(29, "https://play.example/curbster").string(30, "https://apps.example/curbster").ref(31);
  // Size 2 and version 5 differ here, so a reader that took one for the other would return the
  // wrong number of items.
  s.classWithId(27, 15).ref(32).i32(2).i32(5);
  s.classWithId(31, 15).ref(19).i32(0).i32(0);
  // Two strings and 258 nulls make 260 slots. A run of 258 is too long for a one-byte count and
  // takes the long form.
  s.stringArray(32, 260).string(33, "https://img.example/z1.png").string(34, "https://img.example/z2.png").nulls(258);
  s.end();
  return s.b;
}

// The record that FormatterStream encodes, so the two have to be changed together. The IOS names
// stay empty, matching the empty list object 16.
VOK_Data FormatterData() {
  VOK_Data d;
  d.remoteSettings_VOK = {"ios-video", "gp-video", "", "", "", "banner-1", "", "ca-app-pub-1~2", "ca-app-pub-1/3", "", "banner-1", "", "Drivers"};
  d.appsList.gameList = {
      {"Zerur Uvavi 3D", "https://play.example/zerur", "", {"https://img.example/z1.png", "https://img.example/z2.png"}},
      {"Curbster", "https://play.example/curbster", "https://apps.example/curbster", {}}};
  d.creativeGroup.appNames_GP = {"Zerur Uvavi 3D", "Curbster", "\xC3\x9Cn\xC3\xAF \xF0\x9F\x9A\x95"};
  return d;
}

TEST(SettingsFile, ReadsWhatTheBinaryFormatterWrites) {
  testing_support::ScratchFolder dir;
  engine::Log log;
  std::vector<uint8_t> bytes = FormatterStream();
  Seed("formatter_vok_data.bin", bytes);
  Put(dir.path / "VOK_SettingsFile.vok", bytes);
  std::optional<VOK_Data> data = VOK_Ads(dir.path, log).GetData();
  // On failure this prints the last log line, which holds the reason for the refusal.
  ASSERT_TRUE(data) << (log.end() ? log.at(log.end() - 1)->text : "");
  EXPECT_EQ(*data, FormatterData());
}

TEST(SettingsFile, WritingThenReadingGivesEqualFieldsInOrder) {
  testing_support::ScratchFolder dir;
  engine::Log log;
  VOK_Data d = FormatterData();
  d.creativeGroup.appNames_IOS = {"B", "A", "B"};
  // An app of empty strings with an empty image address between two equal ones: none of them may
  // be dropped, merged or read back as null.
  d.appsList.gameList.push_back({"", "", "", {"x", "", "x"}});
  VOK_Ads file(dir.path, log);
  ASSERT_TRUE(file.SaveVOK_DataFile(d));
  EXPECT_EQ(file.path(), dir.path / "VOK_SettingsFile.vok");
  Seed("own_vok_data.bin", Slurp(file.path()));
  std::optional<VOK_Data> back = file.GetData();
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
  // Saving again replaces the file whole.
  ASSERT_TRUE(file.SaveVOK_DataFile(VOK_Data{}));
  // The second record is much smaller than the first, so leftovers of the old file would show up
  // here.
  EXPECT_EQ(file.GetData(), VOK_Data{});
  EXPECT_EQ(log.end(), 0u);
}

TEST(SettingsFile, NoFileReadsAsNoneAndCreatesNothing) {
  testing_support::ScratchFolder dir;
  engine::Log log;
  EXPECT_FALSE(VOK_Ads(dir.path, log).GetData());
  EXPECT_TRUE(fs::is_empty(dir.path));
  // A missing file is a normal state and not worth a log line, unlike a file that cannot be read
  // as settings.
  EXPECT_EQ(log.end(), 0u);
}

// Our own file, checked record by record against the format: the bytes a
// formatter would write for an empty VOK_Data whose creative group is "G".
TEST(SettingsFile, OurFileIsTheFormattersLayout) {
  VOK_Data d;
  d.remoteSettings_VOK.creativeGroup = "G";
  std::vector<uint8_t> written = engine::nrbf::Write(SettingsGraph(d));
  const std::string lib = kRecordLibrary;
  const std::string appList = "System.Collections.Generic.List`1[[VOK.AppData_Struct, " + lib + "]]";
  Bytes s;
  s.header(1).library(2, lib);
  DataHead(s);
  // The ids differ from those in FormatterStream because parts are numbered before the object that
  // holds them: item array 6, list 7, then AppsList 8. The records still follow the order of the
  // references, holder first.
  s.ref(5).ref(8).ref(13);
  RemoteSettingsHead(s, 5);
  // One empty string, eleven references to it and "G" make up the thirteen values.
  s.string(3, "");
  for (int i = 0; i < 11; ++i) s.ref(3);
  s.string(4, "G");
  s.classHead(false, 8, "VOK.AppsList", {"gameList"}, {3}).str(appList).i32(2).ref(7);
  s.classHead(false, 13, "VOK.CreativeGroup", {"appNames_GP", "appNames_IOS"}, {3, 3}).str(kStringList).str(kStringList).i32(2)
      .ref(10).ref(12);
  s.classHead(true, 7, appList, {"_items", "_size", "_version"}, {4, 0, 0}).str("VOK.AppData_Struct[]").i32(2).u8(8).u8(8)
      .ref(6).i32(0).i32(0);
  s.classHead(true, 10, kStringList, {"_items", "_size", "_version"}, {6, 0, 0}).u8(8).u8(8).ref(9).i32(0).i32(0);
  // Each empty list has its own item array here, 9 and 11, where FormatterStream shares one.
  s.classWithId(12, 10).ref(11).i32(0).i32(0);
  s.u8(7).i32(6).u8(0).i32(1).i32(0).u8(4).str("VOK.AppData_Struct").i32(2);
  s.stringArray(9, 0).stringArray(11, 0).end();
  EXPECT_EQ(written, s.b);
}

// The line is a fragment expected in the log, specific to the reason for refusing these bytes.
struct Foreign {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* line;
};

TEST(SettingsFile, AnythingElseReadsAsNoneWithALogLineAndIsLeftAlone) {
  // A well-formed stream whose root is another class of the same library, so it decodes and is
  // then refused for what it holds.
  Bytes otherClass;
  otherClass.header(1).library(2, kLib).classHead(false, 1, "VOK.VOK_Settings_Data", {"gameName"}, {1}).i32(2).string(3, "x").end();
  Bytes system;
  system.header(1).classHead(true, 1, kStringList, {"_items", "_size", "_version"}, {6, 0, 0}).u8(8).u8(8).null().i32(0).i32(0).end();
  std::vector<uint8_t> wrongList = FormatterStream();
  // The apps list's list names another element class.
  std::string from = "[[VOK.AppData_Struct, ";
  int patched = 0;
  for (auto at = wrongList.begin(); (at = std::search(at, wrongList.end(), from.begin(), from.end())) != wrongList.end(); ++at) {
    // Index 6 is the first letter after "[[VOK.", so AppData_Struct becomes XppData_Struct. The
    // text keeps its length, so the length stored before it still holds and the stream decodes as
    // far as the class check.
    at[6] = 'X';
    ++patched;
  }
  ASSERT_EQ(patched, 2);  // the member's declared type and the list object's class
  std::vector<uint8_t> truncated = FormatterStream();
  // Nine bytes reach past the one-byte end record into the record before it.
  truncated.resize(truncated.size() - 9);
  std::vector<uint8_t> oversize = FormatterStream();
  oversize.back() = 9;  // the message end turned into a reference
  Seed("other_class.bin", otherClass.b);
  std::vector<Foreign> cases = {
      {"another SDK class", otherClass.b, "holds a VOK.VOK_Settings_Data, not a VOK.VOK_Data"},
      {"a runtime list", system.b, "holds a System.Collections.Generic.List`1"},
      {"a list of another class", wrongList, "VOK.AppsList.gameList is not a System.Collections.Generic.List`1[[VOK.AppData_Struct,"},
      {"a truncated file", truncated, "does not decode (offset"},
      {"a damaged end", oversize, "cannot stand at the top level"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a binary object stream"},
      {"an empty file", {}, "not a binary object stream"},
  };
  for (const Foreign& c : cases) {
    // A fresh folder and log per case, so a line logged for an earlier case cannot satisfy this
    // one.
    testing_support::ScratchFolder dir;
    engine::Log log;
    fs::path file = dir.path / "VOK_SettingsFile.vok";
    Put(file, c.bytes);
    EXPECT_FALSE(VOK_Ads(dir.path, log).GetData()) << c.name;
    EXPECT_TRUE(log.Contains(c.line)) << c.name << ": " << (log.end() ? log.at(log.end() - 1)->text : "no line");
    EXPECT_TRUE(log.Contains("VOK settings file " + file.string() + " ignored")) << c.name;
    // A refused file is neither deleted nor rewritten.
    EXPECT_EQ(Slurp(file), c.bytes) << c.name;
  }
}

TEST(SettingsFile, ListsWhoseSizeExceedsTheirItemsOrHoldNullItemsAreRefused) {
  struct Case { int32_t size; const char* line; };
  // The item array has four slots, of which the last is null. Size 5 runs past the array, -1 is no
  // size at all, and 4 reaches the null at index 3.
  std::vector<Case> cases = {{5, "holds 5 items in an array of 4"}, {-1, "holds -1 items"}, {4, "item 3 is null"}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = FormatterStream();
    // The creative group's first list (object 15) declares 3 items.
    Bytes size3;
    // Reference, size and version of list 15 as they stand in the stream. Searching for all three
    // together finds the right place, and the first 3 is the size to change.
    size3.ref(18).i32(3).i32(3);
    auto at = std::search(bytes.begin(), bytes.end(), size3.b.begin(), size3.b.end());
    ASSERT_NE(at, bytes.end());
    Bytes patched;
    patched.ref(18).i32(c.size).i32(3);
    // The replacement has the same length, so the bytes after it stay where they are.
    std::copy(patched.b.begin(), patched.b.end(), at);
    engine::nrbf::ReadResult r = engine::nrbf::Read(bytes);
    // The stream itself still decodes. The contradiction between size and items is found when the
    // graph is turned into settings.
    ASSERT_TRUE(r.graph) << r.error;
    std::string why;
    EXPECT_FALSE(SettingsFromGraph(*r.graph, why)) << c.size;
    EXPECT_NE(why.find(c.line), std::string::npos) << why;
  }
}

TEST(SettingsFile, AFailedSaveIsLoggedAndKeepsTheOldFile) {
  testing_support::ScratchFolder dir;
  engine::Log log;
  VOK_Ads file(dir.path, log);
  ASSERT_TRUE(file.SaveVOK_DataFile(FormatterData()));
  std::vector<uint8_t> before = Slurp(file.path());
  // This folder was not created and saving does not create it, so the file cannot be opened for
  // writing.
  VOK_Ads missing(dir.path / "gone", log);
  EXPECT_FALSE(missing.SaveVOK_DataFile(VOK_Data{}));
  EXPECT_TRUE(log.Contains("VOK settings file not saved: cannot create"));
  EXPECT_EQ(Slurp(file.path()), before);
}

}  // namespace
