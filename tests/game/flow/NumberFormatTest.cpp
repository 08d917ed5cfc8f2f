#include "game/flow/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define CURB_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURB_TEST_LSAN 1
#endif
#endif
#if defined(CURB_TEST_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// glibc's newlocale leaks its copy of LOCPATH (34 bytes a call) whenever that
// variable is set; only this test sets it.
struct IgnoreLocalePathLeak {
#if defined(CURB_TEST_LSAN)
  IgnoreLocalePathLeak() { __lsan_disable(); }
  ~IgnoreLocalePathLeak() { __lsan_enable(); }
#endif
};

}  // namespace

TEST(NumberFormat, TwoDigitsGroupedAndEmptyZero) {
  EXPECT_EQ(game::Format00(7), "07");
  EXPECT_EQ(game::Format00(-1), "-01");
  EXPECT_EQ(game::Format00(2.5), "03");  // half away from zero
  EXPECT_EQ(game::Format00(123), "123");
  struct Case {
    double v;
    const char* sep;
    const char* n0;
    const char* hash;
  };
  const Case cases[] = {
      {0, ",", "0", ""},  // "#,#" shows zero as the empty text
      {999, ",", "999", "999"},
      {2000, ",", "2,000", "2,000"},
      {1234567, ",", "1,234,567", "1,234,567"},
      {-1500, ",", "-1,500", "-1,500"},
      {1999.6, ",", "2,000", "2,000"},  // no decimals: rounded
      {25000, ".", "25.000", "25.000"},
      {60000, "\u202f", "60\u202f000", "60\u202f000"},  // a separator of more than one byte
      {0, ".", "0", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::FormatN0(c.v, c.sep), c.n0) << c.v;
    EXPECT_EQ(game::FormatHashCommaHash(c.v, c.sep), c.hash) << c.v;
  }
  // Without a separator given, the player's is used.
  EXPECT_EQ(game::FormatHashCommaHash(2000), "2" + game::LocaleGroupSeparator() + "000");
  EXPECT_EQ(game::FormatHashCommaHash(0), "");
}

// The player's separator comes from the locale the environment names. The
// test compiles a numeric locale of its own (separator ".") so it does not
// depend on which locales the machine has installed.
TEST(NumberFormat, TheSeparatorIsTheNamedLocales) {
  EXPECT_EQ(game::GroupSeparatorOf("C"), ",");  // none of its own
  EXPECT_EQ(game::GroupSeparatorOf("xx_NOWHERE.UTF-8"), ",");  // not installed

  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / "curb-locales";
  fs::create_directories(dir);
  std::ofstream(dir / "source") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n";
  std::string make = "localedef -c -i '" + (dir / "source").string() + "' -f UTF-8 '" + (dir / "zz_ZZ.UTF-8").string() +
                     "' > /dev/null 2>&1";
  // Exits non-zero for the warnings about the categories left out; the
  // numeric one is written all the same.
  int rc = std::system(make.c_str());
  if (!fs::exists(dir / "zz_ZZ.UTF-8" / "LC_NUMERIC")) GTEST_SKIP() << "localedef is not available (" << rc << ")";
  ASSERT_EQ(setenv("LOCPATH", dir.c_str(), 1), 0);
  [[maybe_unused]] IgnoreLocalePathLeak ignore;
  EXPECT_EQ(game::GroupSeparatorOf("zz_ZZ.UTF-8"), ".");
  // "" is the environment's choice: LC_ALL wins over LANG.
  const char* savedAll = std::getenv("LC_ALL");
  std::string restore = savedAll ? savedAll : "";
  setenv("LC_ALL", "zz_ZZ.UTF-8", 1);
  EXPECT_EQ(game::GroupSeparatorOf(""), ".");
  if (savedAll) setenv("LC_ALL", restore.c_str(), 1);
  else unsetenv("LC_ALL");
  unsetenv("LOCPATH");
}
