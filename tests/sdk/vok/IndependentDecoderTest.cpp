// Our settings file read by a decoder written apart from ours (Python, from
// the format's record layouts): what it finds must be what was saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/serial/Json.h"
#include "sdk/vok/VOK_Ads.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::json::Value;

// Keeps order and duplicates, since the lists are compared item by item.
Value Texts(const std::vector<std::string>& texts) {
  Value a = Value::Array();
  for (const std::string& t : texts) a.items.push_back(Value::String(t));
  return a;
}

TEST(SettingsFile, AnIndependentDecoderReadsOurFile) {
  testing_support::ScratchFolder dir;
  engine::Log log;
  vok::VOK_Data d;
  // Filled by position. The values mix empty strings, a quote, a backslash and a non-ASCII letter,
  // which have to survive both the file format and the JSON used for comparing.
  d.remoteSettings_VOK = {"1", "2", "", "", "ca-app-pub-9/1", "", "", "", "x\"y\\z", "", "", "", "Group \xC3\xA9"};
  d.appsList.gameList = {{"Zerur Uvavi 3D", "https://p/z", "", {"https://i/1.png", "https://i/1.png"}}, {"B", "", "", {}}};
  d.creativeGroup.appNames_GP = {"B", "Zerur Uvavi 3D"};
  // A character that takes four bytes in UTF-8 and lies outside the 16-bit range.
  d.creativeGroup.appNames_IOS = {"\xF0\x9F\x9A\x95"};
  vok::VOK_Ads file(dir.path, log);
  ASSERT_TRUE(file.SaveVOK_DataFile(d));

  Value expected = Value::Object();
  // Filled through the returned reference before the next member is added to expected, as adding
  // one could move those already there.
  Value& remote = expected.Add("remote", Value::Object());
  for (const auto& [name, field] : vok::kRemoteSettingsFields) remote.Add(name, Value::String(d.remoteSettings_VOK.*field));
  Value& apps = expected.Add("apps", Value::Array());
  for (const vok::AppData_Struct& a : d.appsList.gameList) {
    Value app = Value::Object();
    app.Add("name", Value::String(a.name));
    app.Add("playStoreLink", Value::String(a.playStoreLink));
    app.Add("appStoreLink", Value::String(a.appStoreLink));
    app.Add("imageUrls", Texts(a.imageUrls));
    apps.items.push_back(app);
  }
  expected.Add("gp", Texts(d.creativeGroup.appNames_GP));
  expected.Add("ios", Texts(d.creativeGroup.appNames_IOS));
  std::filesystem::path json = dir.path / "expected.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Python opens it.
  std::ofstream(json) << engine::json::Write(expected);

  std::string command = std::string("python3 ") + CURB_SOURCE_DIR + "/tests/sdk/vok/nrbf_decode.py '" +
                        file.path().string() + "' '" + json.string() + "'";
  // Needs python3 on the path. An exit status of 0 means that the decoder agreed.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
