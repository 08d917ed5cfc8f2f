// Named assets: a lazy one is made by its first load and only once; a plain
// Add over it wins; other types and unknown names read as null.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Resources.h"

namespace {

TEST(Resources, LazyAssetsAreMadeOnFirstLoadOnly) {
  engine::Resources r;
  int made = 0;
  r.AddLazy<std::string>("greeting", [&made] {
    ++made;
    return std::make_shared<const std::string>("hello");
  });
  EXPECT_EQ(made, 0);
  auto first = r.Load<std::string>("greeting");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, "hello");
  EXPECT_EQ(r.Load<std::string>("greeting"), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(r.Load<int>("greeting"), nullptr);
  EXPECT_EQ(r.Load<std::string>("farewell"), nullptr);

  r.AddLazy<std::string>("later", [&made] {
    ++made;
    return std::make_shared<const std::string>("lazy");
  });
  r.Add<std::string>("later", std::make_shared<const std::string>("now"));
  EXPECT_EQ(*r.Load<std::string>("later"), "now");
  EXPECT_EQ(made, 1);
}

}  // namespace
