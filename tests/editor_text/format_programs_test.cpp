// Format Text on every Kova program of the checkout: the compiler reads the same tokens from each line before
// and after, but for the negated comparisons that it spells the plain way, and a second pass changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/ascii.h"
#include "base/file.h"
#include "compiler/frontend/tokenizer.h"
#include "editor/text/format_text.h"
#include "editor/text/source_line.h"
#include "tests/compiler/memory_host.h"

namespace quade {
namespace {

// What the compiler makes of each line, with keywords and operators by their spelling.
std::vector<std::string> TokensOf(std::string_view text) {
  static const std::map<std::string_view, std::string_view> kRewritten = {
      {"!=", "<>"}, {"!<=", ">"}, {"!<", ">="}, {"!>=", "<"}, {"!>", "<="}};
  kova::MemoryHost host;
  kova::Unit unit{host};
  std::vector<std::string> lines;
  for (const std::string_view sourceLine : base::SplitLines(text)) {
    const kova::Line line = kova::ParseLine(unit, sourceLine);
    std::string tokens;
    for (size_t i = 0; i < line.lexemes.size(); ++i) {
      // A token's spelling runs to where the next one begins; the compiler's word tells names apart.
      const size_t codeEnd = StripComment(line.text).code.size();
      const size_t end =
          i + 1 < line.lexemes.size() ? line.lexemes[i + 1].column : std::max(codeEnd, size_t{line.lexemes[i].column});
      std::string shown(
          base::Trim(std::string_view(line.text).substr(line.lexemes[i].column, end - line.lexemes[i].column)));
      if (const auto plain = kRewritten.find(shown); plain != kRewritten.end()) shown = plain->second;
      tokens += shown + '|';
    }
    lines.push_back(tokens);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(FormatText, KeepsTheTokensOfEveryProgramAndIsDoneInOnePass) {
  int programs = 0;
  // The build folders are left unread: other tests make and remove scratch folders there while this one walks.
  for (auto it = std::filesystem::recursive_directory_iterator(KOVA_SOURCE_DIR); it != end(it); ++it) {
    const std::filesystem::path& entry = it->path();
    if (it->is_directory() && (entry.filename() == "build" || entry.filename() == ".git")) {
      it.disable_recursion_pending();
      continue;
    }
    if (entry.extension() != ".k") continue;
    const std::string path = entry.string();
    const std::optional<std::string> text = base::ReadWholeFile(path);
    ASSERT_TRUE(text) << path;
    const std::string once = FormatText(*text);
    EXPECT_EQ(TokensOf(once), TokensOf(*text)) << path;
    EXPECT_EQ(FormatText(once), once) << path;
    ++programs;
  }
  EXPECT_GT(programs, 10);
}

}  // namespace
}  // namespace quade
