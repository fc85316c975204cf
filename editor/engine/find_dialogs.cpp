#include "editor/engine/find_dialogs.h"

#include <array>
#include <span>
#include <string_view>

namespace quade::engine {
namespace {

// The system's classes by their atoms, as a template names them.
enum class ControlClass : WORD { Button = 0x80, Edit = 0x81, Static = 0x82, ComboBox = 0x85 };

struct DialogItem {
  ControlClass kind;
  int id;
  std::string_view text;
  DWORD style;
  short x, y, width, height;
};

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
constexpr int kNoId = -1, kDirection = 1072, kOrigin = 1026, kReplaceOne = 1024, kReplaceAll = 1025;
constexpr int kHelp = 1038;

using enum ControlClass;

// Place and size of each dialog, in dialog units.
constexpr std::array<short, 4> kFindPlace{30, 73, 236, 94}, kReplacePlace{36, 44, 230, 112};

constexpr DialogItem kFindItems[] = {
    {Static, kNoId, "Fi&nd what:", SS_LEFT, 4, 8, 42, 8},
    {ComboBox, kFindCombo, "", kCombo, 47, 7, 128, 72},
    {Button, kWholeWord, "Match &whole word only", kCheck | WS_GROUP, 4, 26, 100, 12},
    {Button, kMatchCase, "Match &case", kCheck, 4, 42, 64, 12},
    {Button, kDirection, "Direction", BS_GROUPBOX, 107, 26, 68, 28},
    {Button, kUp, "&Up", kRadio | WS_GROUP | WS_TABSTOP, 111, 38, 25, 12},
    {Button, kDown, "&Down", kRadio, 138, 38, 35, 12},
    {Button, IDOK, "&Find Next", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 182, 5, 50, 14},
    {Button, IDCANCEL, "Cancel", kButton, 182, 23, 50, 14},
    {Button, kHelp, "&Help", kButton, 182, 45, 50, 14},
    {Button, kOrigin, "Origin", BS_GROUPBOX, 4, 58, 171, 28},
    {Button, kFromCursor, "From &cursor", kRadio | WS_GROUP | WS_TABSTOP, 8, 70, 62, 12},
    {Button, kFromTop, "From the &top", kRadio, 74, 70, 70, 12},
};

constexpr DialogItem kReplaceItems[] = {
    {Static, kNoId, "Fi&nd what:", SS_LEFT, 4, 9, 48, 8},
    {ComboBox, kFindCombo, "", kCombo, 54, 7, 114, 72},
    {Static, kNoId, "Re&place with:", SS_LEFT, 4, 26, 48, 8},
    {ComboBox, kReplaceCombo, "", kCombo, 54, 24, 114, 72},
    {Button, kWholeWord, "Match &whole word only", kCheck | WS_GROUP, 5, 46, 104, 12},
    {Button, kMatchCase, "Match &case", kCheck, 5, 62, 59, 12},
    {Button, IDOK, "&Find Next", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 174, 4, 50, 14},
    {Button, kReplaceOne, "&Replace", kButton, 174, 21, 50, 14},
    {Button, kReplaceAll, "Replace &All", kButton, 174, 38, 50, 14},
    {Button, IDCANCEL, "Cancel", kButton, 174, 55, 50, 14},
    {Button, kHelp, "&Help", kButton, 174, 75, 50, 14},
    {Button, kOrigin, "Origin", BS_GROUPBOX, 4, 78, 164, 28},
    {Button, kFromCursor, "From &cursor", kRadio | WS_GROUP | WS_TABSTOP, 8, 90, 62, 12},
    {Button, kFromTop, "From the &top", kRadio, 74, 90, 70, 12},
};

// Writes 16-bit words into a template that is read as DWORDs.
class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  // Template texts are UTF-16; ours are ASCII.
  void Text(std::string_view text) {
    for (const char c : text) Word(static_cast<unsigned char>(c));
    Word(0);
  }
  void AlignToDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<DWORD> Finish() {
    AlignToDword();
    std::vector<DWORD> dwords(words_.size() / 2);
    for (size_t i = 0; i < dwords.size(); ++i) dwords[i] = MAKELONG(words_[2 * i], words_[2 * i + 1]);
    return dwords;
  }

 private:
  std::vector<WORD> words_;
};

}  // namespace

std::vector<DWORD> FindDialogTemplate(bool replace) {
  const std::span<const DialogItem> items =
      replace ? std::span<const DialogItem>(kReplaceItems) : std::span<const DialogItem>(kFindItems);
  TemplateWriter out;
  // Not visible: the hook shows the dialog once its histories are filled.
  out.Dword(DS_MODALFRAME | DS_3DLOOK | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  out.Dword(0);
  out.Word(static_cast<WORD>(items.size()));
  for (const short value : replace ? kReplacePlace : kFindPlace) out.Word(static_cast<WORD>(value));
  out.Word(0);  // no menu
  out.Word(0);  // the dialog class
  out.Text(replace ? "Replace" : "Find");
  out.Word(8);
  out.Text("Segoe UI");
  for (const DialogItem& item : items) {
    out.AlignToDword();
    out.Dword(WS_CHILD | WS_VISIBLE | item.style);
    out.Dword(0);
    for (const short value : {item.x, item.y, item.width, item.height}) out.Word(static_cast<WORD>(value));
    out.Word(static_cast<WORD>(item.id));
    out.Word(0xFFFF);
    out.Word(static_cast<WORD>(item.kind));
    out.Text(item.text);
    out.Word(0);  // no creation data
  }
  return out.Finish();
}

}  // namespace quade::engine
