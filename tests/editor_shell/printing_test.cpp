/*
 * Checks the arithmetic and the texts of printing without a printer. Margins are turned into
 * pixels, the pixels lay out the page, and PrintPages walks the text through a callback that
 * returns where the next page starts.
 */
#include "editor/shell/core/printing.h"

#include <gtest/gtest.h>

#include <vector>

namespace quade {
namespace {

TEST(Printing, KilobytesCountAnyPartAsOne) {
  const struct { long long bytes, kilobytes; } cases[] = {{0, 0}, {1, 1}, {1023, 1}, {1024, 1}, {1025, 2}, {3072, 3}};
  for (const auto& [bytes, kilobytes] : cases) EXPECT_EQ(KilobytesOf(bytes), kilobytes) << bytes;
}

TEST(Printing, MarginsNeverReachIntoWhatThePrinterCannotPrint) {
  // A letter sheet at 600 dots per inch with a quarter inch the printer cannot reach on every side.
  PageGeometry page{600, 600, 5100, 6600, 150, 150, 150, 150};
  EXPECT_EQ(MarginPixels(page, {}, false), (Rect{150, 150, 150, 150}));
  // At 600 dots per inch, 1000 thousandths give 600 pixels, but 100 would give 60 and is raised to
  // 150.
  EXPECT_EQ(MarginPixels(page, {1000, 500, 100, 2000}, false), (Rect{600, 300, 150, 1200}));
  // With true the unit is a hundredth of a millimetre, 2540 to the inch.
  EXPECT_EQ(MarginPixels(page, {2540, 2540, 2540, 2540}, true), (Rect{600, 600, 600, 600}));

  PrintRects r = LayOutPage(page, {600, 600, 600, 600}, 100, 60);
  // Positions count from the printable corner: left is 600 - 150, right 5100 - 600 - 150.
  EXPECT_EQ(r.text, (Rect{450, 450 + 150, 4350, 5850 - 90}));
  EXPECT_EQ(r.page, (Rect{0, 0, 4799, 6299}));
}

TEST(Printing, TextsOfHeaderAndFooter) {
  EXPECT_EQ(HeaderText("a.k", "12/29/2026", "09:05:07", 3), "a.k - Printed on 12/29/2026 09:05:07 - Page 3");
  EXPECT_EQ(FooterText(R"(C:\w\a.k)", "c", "m", 4), R"(C:\w\a.k - Created: c - Modified: m - Size: 4kb)");
}

TEST(Printing, PagesOfARangeAndAPageThatTakesNoText) {
  std::vector<std::pair<int, bool>> pages;
  auto tenPerPage = [&](long long start, long long end, bool draw, int page) {
    pages.emplace_back(page, draw);
    return std::min(end, start + 10);
  };
  EXPECT_EQ(PrintPages(0, 35, {}, tenPerPage), 4);
  pages.clear();
  EXPECT_EQ(PrintPages(0, 100, {true, 2, 3}, tenPerPage), 2);
  // Page 1 is measured but not drawn, to find where page 2 starts.
  EXPECT_EQ(pages, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}}));
  int calls = 0;
  // Returning start means no progress, which must end the loop.
  EXPECT_EQ(PrintPages(0, 100, {}, [&](long long start, long long, bool, int) { return ++calls, start; }), 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quade
