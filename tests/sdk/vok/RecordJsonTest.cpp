/*
 * Checks the three parsers that turn downloaded JSON text into records. Each returns an optional
 * and, when it refuses a text, writes the reason into the error string passed to it. Good texts
 * must fill fields by name and keep list order, with absent members left at their defaults. Bad
 * texts must give no record and an error that names the problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/vok/RecordJson.h"

namespace {

using namespace vok;

TEST(RecordJson, CreativeGroupFillsBothListsInArrayOrder) {
  std::string error;
  // "A" appears twice and the names are unsorted, so a parser that sorted or removed duplicates
  // would fail.
  auto g = ParseCreativeGroup(R"({"appNames_GP": ["B", "A", "Zerur Uvavi 3D", "A"], "appNames_IOS": ["Only"]})", error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->appNames_GP, (std::vector<std::string>{"B", "A", "Zerur Uvavi 3D", "A"}));
  EXPECT_EQ(g->appNames_IOS, (std::vector<std::string>{"Only"}));
}

TEST(RecordJson, RemoteSettingsFillsEveryFieldByName) {
  // Each value is different, so two swapped fields would show. The unknown member "extra" is
  // skipped, even though it holds an array.
  std::string text = R"({"unityAdsIOS":"1","unityAdsGP":"2","admobIOSAppID":"3","admobIOSInterstitial":"4",
    "admobIOSRewarded":"5","admobIOSBanner":"6","admobIOSNative":"7","admobGPAppID":"8","admobGPInterstitial":"9",
    "admobGPRewarded":"10","admobGPBanner":"11","admobGPNative":"12","creativeGroup":"Group A","extra":[1]})";
  std::string error;
  auto r = ParseRemoteSettings(text, error);
  ASSERT_TRUE(r) << error;
  // Filled by position, in the order in which the record declares its fields.
  RemoteSettings_VOK expected{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "Group A"};
  EXPECT_EQ(*r, expected);
  // Missing members keep their defaults.
  auto partial = ParseRemoteSettings(R"({"admobGPBanner": "b"})", error);
  ASSERT_TRUE(partial) << error;
  EXPECT_EQ(partial->admobGPBanner, "b");
  EXPECT_EQ(partial->creativeGroup, "");
}

TEST(RecordJson, AppsListReadsEachAppInOrder) {
  std::string error;
  auto a = ParseAppsList(R"({"gameList": [
      {"name": "Zerur Uvavi 3D", "playStoreLink": "https://p/z", "appStoreLink": "https://a/z",
       "imageUrls": ["https://i/1.png", "https://i/2.png"]},
      {"name": "Curbster"}]})", error);
  ASSERT_TRUE(a) << error;
  ASSERT_EQ(a->gameList.size(), 2u);
  EXPECT_EQ(a->gameList[0], (AppData_Struct{"Zerur Uvavi 3D", "https://p/z", "https://a/z", {"https://i/1.png", "https://i/2.png"}}));
  // An app with only a name is accepted: its links are empty strings and its image list is empty.
  EXPECT_EQ(a->gameList[1], (AppData_Struct{"Curbster", "", "", {}}));
}

TEST(RecordJson, RefusesTextsThatAreNotTheirRecord) {
  enum Record { Remote, Group, Apps };
  struct Case { Record record; const char* text; const char* error; };
  std::vector<Case> cases = {
      {Remote, "", "line 1"},
      {Remote, "{\"creativeGroup\": \"a\",}", "line 1"},
      {Remote, "[]", "must be one JSON object"},
      {Remote, "{\"creativeGroup\": 5}", "\"creativeGroup\" must be a string, not number"},
      {Remote, "{\n\"admobGPBanner\": null}", "line 2: \"admobGPBanner\" must be a string, not null"},
      {Group, "{\"appNames_GP\": \"A\"}", "must be an array of strings, not text"},
      {Group, "{\"appNames_IOS\": [\"A\", 2]}", "must be an array of strings, not number"},
      {Apps, "{\"gameList\": {}}", "must be an array of objects, not object"},
      {Apps, "{\"gameList\": [\"A\"]}", "must be an array of objects, not text"},
      {Apps, "{\"gameList\": [{\"name\": \"A\"}, {\"imageUrls\": [true]}]}", "\"imageUrls\" must be an array of strings, not true or false"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The parsers return different optional types, so each result is reduced to whether it holds a
    // value.
    bool parsed = c.record == Remote ? ParseRemoteSettings(c.text, error).has_value()
                  : c.record == Group ? ParseCreativeGroup(c.text, error).has_value()
                                      : ParseAppsList(c.text, error).has_value();
    EXPECT_FALSE(parsed) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
