// Printing of the active document through the editing component's page formatter, with a header line above the
// text and a footer line below it. Every failure after the document started is aborted and every handle freed.

#include <windows.h>

#include <Scintilla.h>
#include <commdlg.h>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/printing.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

// Prints the active document page by page onto a printer DC. PageSetup and PrintFile share one
// record, so the margins and the device handles that one dialog returns are handed to the next.
// PrintFile asks for the printer, turns margins into pixel rectangles, then lets PrintPages call
// back for each page. The callback draws the header, has the view format the text, and draws the
// footer between StartPage and EndPage.
struct Printer {
  Rect margins;  // from Page Setup, in its units; all 0 for none
  HGLOBAL devMode = nullptr, devNames = nullptr;
  bool printedBefore = false;
};
Printer printer;

// Pads one digit only: 7 gives "07", 12 gives "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string DateAndTime(const SYSTEMTIME& t) {
  return TwoDigits(t.wMonth) + "/" + TwoDigits(t.wDay) + "/" + std::to_string(t.wYear) + " " + TwoDigits(t.wHour) +
         ":" + TwoDigits(t.wMinute) + ":" + TwoDigits(t.wSecond);
}

// File times are kept in UTC, so they are moved to local time before being split into fields.
std::string LocalTimeText(const FILETIME& time) {
  FILETIME local;
  SYSTEMTIME parts;
  FileTimeToLocalFileTime(&time, &local);
  FileTimeToSystemTime(&local, &parts);
  return DateAndTime(parts);
}

// Returns a font the caller must delete, and its line height through lineHeight. The positive
// height asks for a cell height in device pixels: 12 points at 600 dpi is 12 * 600 / 72 = 100.
HFONT PrinterFont(HDC dc, const char* face, int points, int weight, bool italic, int& lineHeight) {
  HFONT font = CreateFontA(MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, weight, italic, 0, 0,
                           ANSI_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  // Deselected here because a font cannot be deleted while a DC still holds it.
  SelectObject(dc, old);
  return font;
}

// Fills box with white and draws the text over it. Font and alignment are put back because the
// view draws the page's text on the same DC between the header and the footer.
void WriteLine(HDC dc, HFONT font, UINT align, int x, int y, RECT box, const std::string& text) {
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, 0);
  SetBkColor(dc, 0xFFFFFF);
  UINT previous = SetTextAlign(dc, align);
  ExtTextOutA(dc, x, y, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  SetTextAlign(dc, previous);
  SelectObject(dc, old);
}

void Rule(HDC dc, int left, int right, int y) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, left, y, nullptr);
  LineTo(dc, right, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

bool PageSetup(HWND owner) {
  PAGESETUPDLGA setup{sizeof setup};
  setup.hwndOwner = owner;
  setup.hInstance = Shell().instance;
  setup.hDevMode = printer.devMode;
  setup.hDevNames = printer.devNames;
  // Margins that are all 0 mean none were chosen yet, so the flag stays off and the dialog starts
  // with its own defaults.
  if (!(printer.margins == Rect{})) {
    setup.Flags = PSD_MARGINS;
    setup.rtMargin = {printer.margins.left, printer.margins.top, printer.margins.right, printer.margins.bottom};
  }
  HoldChecks hold;
  // On Cancel the stored margins and handles stay as they were.
  if (!PageSetupDlgA(&setup)) return false;
  printer.margins = {setup.rtMargin.left, setup.rtMargin.top, setup.rtMargin.right, setup.rtMargin.bottom};
  printer.devMode = setup.hDevMode;
  printer.devNames = setup.hDevNames;
  return true;
}

void PrintFile(HWND owner) {
  Document* document = ActiveDocument();
  if (!document) return;
  HWND view = document->view;
  PrintingOptions options = LoadPrintingOptions(Shell().settings);
  // Sent every time, 0 included, so a magnification set before does not stay.
  Sci(view, SCI_SETPRINTMAGNIFICATION, options.Magnification);
  Sci(view, SCI_SETPRINTCOLOURMODE, options.ColorMode);
  // The flag is set before the dialog opens, so Page Setup comes up by itself once per run. Its
  // result is ignored: cancelling it still leads on to the print dialog.
  if (!printer.printedBefore) {
    printer.printedBefore = true;
    PageSetup(owner);
  }
  LRESULT selStart = Sci(view, SCI_GETSELECTIONSTART), selEnd = Sci(view, SCI_GETSELECTIONEND);
  PRINTDLGA dialog{sizeof dialog};
  dialog.hwndOwner = owner;
  dialog.hInstance = Shell().instance;
  // The copies flag leaves copies and collation to the driver, so the pages are drawn only once
  // below. An empty selection disables the dialog's Selection choice; otherwise it is preselected.
  dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | (selStart == selEnd ? PD_NOSELECTION : PD_SELECTION);
  dialog.nFromPage = dialog.nToPage = dialog.nMinPage = 1;
  dialog.nMaxPage = 0xFFFF;
  dialog.nCopies = 1;
  dialog.hDevMode = printer.devMode;
  dialog.hDevNames = printer.devNames;
  {
    HoldChecks hold;
    if (!PrintDlgA(&dialog) || !dialog.hDC) return;
  }
  printer.devMode = dialog.hDevMode;
  printer.devNames = dialog.hDevNames;
  HDC dc = dialog.hDC;

  PageGeometry page{GetDeviceCaps(dc, LOGPIXELSX),      GetDeviceCaps(dc, LOGPIXELSY),
                    GetDeviceCaps(dc, PHYSICALWIDTH),   GetDeviceCaps(dc, PHYSICALHEIGHT),
                    GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
  // The unprintable right edge is what remains of the sheet: 4960 wide, 4760 printable and 100
  // lost at the left leave 100.
  page.physicalRight = page.width - GetDeviceCaps(dc, HORZRES) - page.physicalLeft;
  page.physicalBottom = page.height - GetDeviceCaps(dc, VERTRES) - page.physicalTop;
  char measure[4] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
  // Page Setup gives margins in the locale's units: "0" means metric, hundredths of a millimetre,
  // otherwise thousandths of an inch.
  Rect margins = MarginPixels(page, printer.margins, measure[0] == '0');

  std::string path = document->path, name = FileNameOf(path);
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::string stamp = DateAndTime(now);
  std::string date = stamp.substr(0, stamp.find(' ')), time = stamp.substr(stamp.find(' ') + 1);
  std::string created, modified;
  long long kilobytes = 0;
  WIN32_FILE_ATTRIBUTE_DATA data;
  // An untitled document, or a file whose attributes cannot be read, leaves both times empty and
  // the size 0.
  if (!document->untitled && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
    created = LocalTimeText(data.ftCreationTime);
    modified = LocalTimeText(data.ftLastWriteTime);
    kilobytes = KilobytesOf((static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  }
  std::string footer = FooterText(path, created, modified, kilobytes);

  int h = 0, f = 0;
  HFONT headerFont = PrinterFont(dc, "Arial", 12, FW_BOLD, false, h);
  HFONT footerFont = PrinterFont(dc, "Arial Narrow", 10, FW_NORMAL, true, f);
  PrintRects rects = LayOutPage(page, margins, h, f);
  // Both exits after this point must run this once. The null FORMATRANGE call makes the view drop
  // what it cached for printing.
  auto done = [&] {
    Sci(view, SCI_FORMATRANGE, 0, 0);
    DeleteDC(dc);
    DeleteObject(headerFont);
    DeleteObject(footerFont);
  };
  DOCINFOA info{sizeof info};
  info.lpszDocName = name.empty() ? "QUADE Print Job" : name.c_str();
  if (StartDocA(dc, &info) < 0) {
    // Frees everything first, so the DC is not held while the message box waits.
    done();
    HoldChecks hold;
    MessageBoxA(owner, "Can not start printer document.\t ", " Print", MB_OK);
    return;
  }
  long long start = 0, end = Sci(view, SCI_GETLENGTH);
  // The flags now hold the user's choice, not the preset. Without Selection the whole text is
  // printed.
  if (dialog.Flags & PD_SELECTION) {
    start = std::max<LRESULT>(0, std::min(selStart, selEnd));
    end = std::min<LRESULT>(end, std::max(selStart, selEnd));
  }
  const Rect& t = rects.text;
  bool failed = false;
  PageRange range{(dialog.Flags & PD_PAGENUMS) != 0, dialog.nFromPage, dialog.nToPage};
  PrintPages(start, end, range, [&](long long from, long long to, bool draw, int number) -> long long {
    // After a failure, later calls draw nothing and return their start position unchanged.
    if (failed) return from;
    if (draw) {
      if (StartPage(dc) <= 0) {
        failed = true;
        return from;
      }
      // With h = 100 and the text top at 1000, the header fills 850 to 950 and its rule lies at
      // 975.
      WriteLine(dc, headerFont, TA_LEFT | TA_BOTTOM, t.left + 5, t.top - h / 2,
                {t.left, t.top - h - h / 2, t.right, t.top - h / 2}, HeaderText(name, date, time, number));
      Rule(dc, t.left, t.right, t.top - h / 4);
    }
    Sci_RangeToFormat format{dc,
                             dc,
                             {t.left, t.top, t.right, t.bottom},
                             {rects.page.left, rects.page.top, rects.page.right, rects.page.bottom},
                             {static_cast<Sci_PositionCR>(from), static_cast<Sci_PositionCR>(to)}};
    // With draw false the view only measures; either way it returns the position where the next
    // page starts.
    long long next = Sci(view, SCI_FORMATRANGE, draw, reinterpret_cast<LPARAM>(&format));
    if (draw) {
      // With f = 80 and the text bottom at 6000, the rule lies at 6020 and the footer fills 6040
      // to 6120.
      WriteLine(dc, footerFont, TA_LEFT | TA_TOP, t.left + 5, t.bottom + f / 2,
                {t.left, t.bottom + f / 2, t.right, t.bottom + f + f / 2}, footer);
      Rule(dc, t.left, t.right, t.bottom + f / 4);
      if (EndPage(dc) <= 0) failed = true;
    }
    return failed ? from : next;
  });
  // The job must be ended or aborted while the DC still exists, so this comes before done().
  if (failed)
    AbortDoc(dc);
  else
    EndDoc(dc);
  done();
}

}  // namespace quade
