/*
 * Checks which links LinkOpener lets through and what becomes of them. In LogOnly mode an accepted
 * link is logged and kept in a list, while a refused one makes Open return false and leaves an
 * error in the log. In System mode the link goes to an opener program, replaced here by a script
 * that writes down its arguments.
 */
#include "platform/services/LinkOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

using engine::LinkOpener;

TEST(LinkOpener, AcceptsOnlyWebAndStoreLinksThatAreOneWord) {
  struct Case {
    const char* link;
    bool ok;
  };
  // The scheme matches in any letter case, but a scheme alone, as in "https:", is not enough.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x.org/a b", false},
      {"https://x.org/\n--help", false},
      {"-https://x.org", false},
      {"https:", false},
      {"", false},
      {"example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkOpener::Allowed(c.link), c.ok) << c.link;
}

TEST(LinkOpener, HeadlessLogsTheLinkAndRefusalsAreErrors) {
  engine::Log log;
  LinkOpener opener(log, LinkOpener::Mode::LogOnly);
  EXPECT_TRUE(opener.Open("https://example.org/p"));
  EXPECT_TRUE(log.Contains("Open link: https://example.org/p"));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_TRUE(log.at(log.end() - 1)->error);
  // The refused link is not counted as opened.
  EXPECT_EQ(opener.opened().size(), 1u);
}

// The link reaches the opener as a single argument, with no shell between.
TEST(LinkOpener, SystemModePassesTheLinkAsOneArgumentWithoutAShell) {
  auto dir = std::filesystem::temp_directory_path() / ("opener-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto script = dir / "fake-opener";
  auto out = dir / "args";
  {
    std::ofstream s(script);
    // The script writes its argument count on the first line and the first argument on the second.
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  engine::Log log;
  {
    LinkOpener opener(log, LinkOpener::Mode::System, script.string());
    // A shell would split or expand the &, $( ) and ; here, so an unchanged argument shows that
    // none was involved.
    ASSERT_TRUE(opener.Open("https://example.org/?a=1&b=$(touch%20x);c"));
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The output file exists before its text is written, so the read waits a little longer.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, "https://example.org/?a=1&b=$(touch%20x);c");
  std::filesystem::remove_all(dir);
}
