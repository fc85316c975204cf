// What printing decides apart from the printer: margins in device pixels, the rectangles the text is laid out
// in, the header and footer texts, and the page loop with its range of pages.

#pragma once

#include <functional>
#include <string>

#include "editor/options/settings.h"

namespace quade {

struct PrintingOptions {
  int ColorMode = 2, Magnification = 0;
};
constexpr char kPrintingSection[] = "Printing options";
PrintingOptions LoadPrintingOptions(SettingsStore& store);
void SavePrintingOptions(SettingsStore& store, const PrintingOptions& options);

struct PageGeometry {
  int dpiX = 0, dpiY = 0;
  int width = 0, height = 0;                                                     // the whole sheet
  int physicalLeft = 0, physicalTop = 0, physicalRight = 0, physicalBottom = 0;  // what the printer cannot reach
};

// The page-setup margins in thousandths of an inch, or hundredths of a millimetre when metric; all 0 for none.
Rect MarginPixels(const PageGeometry& page, Rect setup, bool metric);

struct PrintRects {
  Rect text;  // where the component lays out the text, relative to the printable area
  Rect page;
};
// headerHeight and footerHeight are the line heights of the two fonts.
PrintRects LayOutPage(const PageGeometry& page, Rect margins, int headerHeight, int footerHeight);

// Kilobytes as a size is usually told: any part of a kilobyte counts as one.
long long KilobytesOf(long long bytes);

std::string HeaderText(const std::string& fileName, const std::string& date, const std::string& time, int page);
std::string FooterText(const std::string& path, const std::string& created, const std::string& modified,
                       long long kilobytes);

struct PageRange {
  bool onlySome = false;  // print only the pages from `from` to `to`
  int from = 1, to = 1;
};

// Lays the text out page after page: format(start, end, draw) gives the position after the page. A page that
// advances no text ends the loop, so a page too small for one line cannot run for ever. Returns the pages printed.
int PrintPages(long long start, long long end, PageRange range,
               const std::function<long long(long long start, long long end, bool draw, int page)>& format);

}  // namespace quade
