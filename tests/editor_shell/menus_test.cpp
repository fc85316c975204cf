#include "editor/shell/core/menus.h"

#include <gtest/gtest.h>

#include <set>

namespace quade {
namespace {

TEST(Menus, EveryBarItemHasOneText) {
  std::set<int> seen;
  for (const MenuText& text : MenuTexts()) {
    EXPECT_TRUE(seen.insert(text.id).second) << "twice: " << text.id;
  }
  for (const Popup& popup : MenuBar()) {
    for (int id : popup.items) {
      if (id == kSeparator) continue;
      EXPECT_NE(FindMenuText(id), nullptr) << id;
    }
  }
  EXPECT_EQ(MenuBar().size(), 11u);
  EXPECT_EQ(MenuLabel(*FindMenuText(command::NewFile)), "&New\tCtrl+N");
}

TEST(Menus, RecentLabelsDoubleAmpersands) { EXPECT_EQ(RecentMenuLabel(3, R"(C:\R&D\a.k)"), R"(&3 C:\R&&D\a.k)"); }

TEST(Accelerators, SixtyEightDistinctKeys) {
  std::set<std::tuple<bool, bool, bool, int>> keys;
  for (const Accelerator& a : Accelerators()) {
    EXPECT_TRUE(keys.insert({a.control, a.shift, a.alt, a.key}).second) << a.command;
  }
  EXPECT_EQ(Accelerators().size(), 68u);
}

}  // namespace
}  // namespace quade
