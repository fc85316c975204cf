// The linker's table of names and of where each is defined.

#include "buildtools/linker/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using linker::Definition;
using linker::NameId;

// Enough names, some long, to grow the table and fill several blocks of characters: every earlier view must still
// read its own name afterwards, and each name must keep the id it got first.
TEST(NameTable, KeepsIdsAndCharactersWhileItGrows) {
  linker::NameTable names;
  static constexpr int Count = 50000;
  std::vector<std::string> spelled;
  spelled.reserve(Count + 1);
  for (int i = 0; i < Count; ++i)
    spelled.push_back(i % 1000 == 0 ? std::string(40000, static_cast<char>('a' + i / 1000 % 26)) + std::to_string(i)
                                    : "func" + std::to_string(i) + ".P");
  spelled.emplace_back();
  std::vector<std::string_view> firstViews;
  firstViews.reserve(spelled.size());
  for (const std::string& name : spelled) {
    const NameId id = names.Intern(name);
    ASSERT_EQ(id, firstViews.size()) << name;
    firstViews.push_back(names.Text(id));
  }
  const std::vector<std::string_view> again(spelled.begin(), spelled.end());
  const std::vector<NameId> ids = names.InternAll(again);
  ASSERT_EQ(names.size(), spelled.size());
  for (NameId id = 0; id < spelled.size(); ++id) {
    EXPECT_EQ(ids[id], id);
    EXPECT_EQ(firstViews[id], spelled[id]);
    EXPECT_EQ(names.Find(spelled[id]), id);
  }
  for (const char* absent : {"func", "func1.", "func50000.P", "_func1.P"}) EXPECT_FALSE(names.Find(absent)) << absent;
}

TEST(DefinitionTable, KeepsEachNamesDefinitionsInLinkOrder) {
  linker::DefinitionTable table;
  table.Add(3, {0, 7});
  table.Add(1, {0, 2});
  table.Add(3, {1, 4});
  table.Add(3, {2, 9});
  EXPECT_EQ(table.Count(0), 0u);
  EXPECT_EQ(table.Count(1), 1u);
  EXPECT_EQ(table.Count(99), 0u);
  const std::vector<Definition> all = table.All(3);
  ASSERT_EQ(all.size(), 3u);
  const uint32_t modules[] = {0, 1, 2}, symbols[] = {7, 4, 9};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].module, modules[i]);
    EXPECT_EQ(all[i].symbol, symbols[i]);
  }
  EXPECT_EQ(table.First(3).symbol, 7u);
  EXPECT_TRUE(table.All(2).empty());
}

}  // namespace
