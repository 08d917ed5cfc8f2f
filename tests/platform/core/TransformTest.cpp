// Transform pose watches: raised by any change that can move the world pose,
// for every watcher, and quiet otherwise.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

TEST(PoseWatch, RaisedByChangesToTheObjectOrAnyParentAfterEachRead) {
  SceneFixture f;
  GameObject* leaf = nullptr;
  GameObject* mid = nullptr;
  GameObject* root = nullptr;
  f.StartScene([&](Scene& s) {
    root = &s.CreateObject("Root");
    mid = &root->CreateChild("Mid");
    leaf = &mid->CreateChild("Leaf");
  });
  Transform& t = leaf->transform();
  PoseWatch a, b;
  t.Watch(a);
  EXPECT_TRUE(a.moved) << "a new watcher has not read the pose yet";
  auto read = [&](PoseWatch& w) {
    w.moved = false;
    (void)t.position();
  };
  read(a);
  EXPECT_FALSE(a.moved);
  root->transform().SetPosition({1, 0, 0});
  EXPECT_TRUE(a.moved);
  read(a);
  t.Watch(b);
  read(b);

  // Every kind of change on the chain reaches both watchers; a read by anyone
  // else in between does not hide the next change.
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"own position", [&] { t.SetLocalPosition({0, 1, 0}); }},
      {"parent rotation", [&] { mid->transform().SetLocalRotation(Quat::Euler({0, 90, 0})); }},
      {"root scale", [&] { root->transform().SetLocalScale({2, 2, 2}); }},
      {"new parent", [&] { leaf->SetParent(root); }},
  };
  for (const Change& c : changes) {
    (void)mid->transform().position();  // someone else reads
    c.make();
    EXPECT_TRUE(a.moved) << c.what;
    EXPECT_TRUE(b.moved) << c.what;
    read(a);
    read(b);
    EXPECT_FALSE(a.moved || b.moved) << c.what;
  }

  // Unchanged: stays quiet however often it is read; an unwatched one hears nothing.
  (void)t.rotation();
  EXPECT_FALSE(a.moved || b.moved);
  t.Unwatch(a);
  t.SetLocalPosition({5, 5, 5});
  EXPECT_FALSE(a.moved);
  EXPECT_TRUE(b.moved);
  t.Unwatch(b);
}

}  // namespace
