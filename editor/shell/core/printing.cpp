/*
 * Keeps the two printing settings, turns margins into pixels and rectangles, words the header and
 * footer, and runs the page loop. LayOutPage expects margins in pixels from the sheet's edge, as
 * MarginPixels returns them for the same PageGeometry. PrintPages does no drawing itself: it
 * drives the caller's format function and counts.
 */
#include "editor/shell/core/printing.h"

#include <algorithm>

namespace quade {

PrintingOptions LoadPrintingOptions(SettingsStore& store) {
  return {ReadIntSetting(store, kPrintingSection, "ColorMode", 2),
          ReadIntSetting(store, kPrintingSection, "Magnification", 0)};
}

void SavePrintingOptions(SettingsStore& store, const PrintingOptions& options) {
  WriteSetting(store, kPrintingSection, "ColorMode", std::to_string(options.ColorMode));
  WriteSetting(store, kPrintingSection, "Magnification", std::to_string(options.Magnification));
}

Rect MarginPixels(const PageGeometry& page, Rect setup, bool metric) {
  Rect physical{page.physicalLeft, page.physicalTop, page.physicalRight, page.physicalBottom};
  if (setup == Rect{}) return physical;
  // Units per inch: a metric margin of 2540 at 600 dpi gives 600 pixels. The product is formed in
  // long long so that it cannot overflow an int.
  long long perInch = metric ? 2540 : 1000;
  auto pixels = [&](int value, int dpi) { return static_cast<int>(static_cast<long long>(value) * dpi / perInch); };
  return {std::max(pixels(setup.left, page.dpiX), physical.left), std::max(pixels(setup.top, page.dpiY), physical.top),
          std::max(pixels(setup.right, page.dpiX), physical.right),
          std::max(pixels(setup.bottom, page.dpiY), physical.bottom)};
}

PrintRects LayOutPage(const PageGeometry& page, Rect m, int header, int footer) {
  PrintRects r;
  r.text = {m.left - page.physicalLeft, m.top - page.physicalTop, page.width - m.right - page.physicalLeft,
            page.height - m.bottom - page.physicalTop};
  r.page = {0, 0, page.width - page.physicalLeft - page.physicalRight - 1,
            page.height - page.physicalTop - page.physicalBottom - 1};
  // Header and footer each take one and a half line heights: a header of 40 moves the top down by
  // 60.
  r.text.top += header + header / 2;
  r.text.bottom -= footer + footer / 2;
  return r;
}

// Rounds up: 1024 bytes give 1, 1025 give 2.
long long KilobytesOf(long long bytes) { return bytes <= 0 ? 0 : (bytes + 1023) / 1024; }

std::string HeaderText(const std::string& fileName, const std::string& date, const std::string& time, int page) {
  return fileName + " - Printed on " + date + " " + time + " - Page " + std::to_string(page);
}

std::string FooterText(const std::string& path, const std::string& created, const std::string& modified,
                       long long kilobytes) {
  return path + " - Created: " + created + " - Modified: " + modified + " - Size: " + std::to_string(kilobytes) + "kb";
}

int PrintPages(long long start, long long end, PageRange range,
               const std::function<long long(long long, long long, bool, int)>& format) {
  int printed = 0;
  for (int page = 1; start < end; ++page) {
    bool draw = !range.onlySome || (page >= range.from && page <= range.to);
    // Pages outside the range are formatted too, without drawing, because only the layout tells
    // where the next page starts.
    long long next = format(start, end, draw, page);
    if (draw) ++printed;
    if (next <= start) break;
    start = next;
    // For pages 2 to 3, page 1 is measured, 2 and 3 are drawn, and page 4 is never laid out.
    if (range.onlySome && page + 1 > range.to) break;
  }
  return printed;
}

}  // namespace quade
