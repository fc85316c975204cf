// The toolbar in its three looks, the image lists it shares with the menus, and the buttons that follow the
// active document.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>

#include "editor/shell/bars.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

constexpr int kStripTiles = 129, kSmallIcons = 109, kLargeIcons = 21;
constexpr int kFirstSmallIcon = 200, kFirstLargeIcon = 100, kToolbarIcons = 21;
constexpr int kFirstGreySmallIcon = 1200, kFirstGreyLargeIcon = 1100;

ImageLists& Lists() {
  static ImageLists lists;
  return lists;
}

IconSet& ChosenSet() {
  static IconSet set = IconSet::Strips;
  return set;
}

// A strip is one row of 16-pixel tiles on magenta, which becomes the mask.
HIMAGELIST StripList(const char* name) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, kStripTiles, 0);
  auto* bitmap = static_cast<HBITMAP>(LoadImageA(Shell().instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (list && bitmap) ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
  if (bitmap) DeleteObject(bitmap);
  return list;
}

HIMAGELIST IconList(int size, int first, int count) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, count, 0);
  for (int n = 0; list && n < count; ++n) {
    auto* icon = static_cast<HICON>(
        LoadImageA(Shell().instance, MAKEINTRESOURCEA(first + n), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    // A missing icon still takes its place, so that the entries keep their numbers.
    ImageList_ReplaceIcon(list, -1, icon ? icon : LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));
    if (icon) DestroyIcon(icon);
  }
  return list;
}

HWND Toolbar() { return Shell().toolbar; }

void RemoveToolbarButtons() {
  for (auto n = static_cast<int>(SendMessageA(Toolbar(), TB_BUTTONCOUNT, 0, 0)); n > 0; --n)
    SendMessageA(Toolbar(), TB_DELETEBUTTON, n - 1, 0);
}

void AddButtons(IconSet set) {
  HWND toolbar = Toolbar();
  const ImageLists& lists = Images();
  HIMAGELIST normal = set == IconSet::Strips ? lists.strips : set == IconSet::SmallIcons ? lists.small : lists.large;
  if (!normal) {
    MessageBoxA(Shell().main, "AddToolbarIcons: hImgList: image list not created.", "AddToolbarIcons error",
                MB_ICONERROR | MB_OK);
    return;
  }
  int size = set == IconSet::LargeIcons ? 32 : 16;
  SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(size, size));
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal));
  SendMessageA(toolbar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(normal));
  HIMAGELIST disabled = set == IconSet::Strips       ? lists.disabled
                        : set == IconSet::SmallIcons ? lists.smallDisabled
                                                     : lists.largeDisabled;
  SendMessageA(toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled));
  std::vector<TBBUTTON> buttons;
  for (const ToolbarButton& b : ToolbarButtons(set)) {
    TBBUTTON button{};
    button.iBitmap = b.image;
    button.idCommand = Id(b.command);
    if (b.kind == ButtonKind::Separator) {
      button.fsStyle = BTNS_SEP;
    } else {
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_AUTOSIZE | (b.kind == ButtonKind::DropDown ? BTNS_DROPDOWN : BTNS_BUTTON);
    }
    buttons.push_back(button);
  }
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
}

// The finder sits in the gap at the end of the small sets; the large set has no room for it.
void PlaceFinder(IconSet set) {
  HWND finder = Shell().finder;
  if (!finder) return;
  if (set == IconSet::LargeIcons) {
    ShowWindow(finder, SW_HIDE);
    return;
  }
  auto count = static_cast<int>(SendMessageA(Toolbar(), TB_BUTTONCOUNT, 0, 0));
  RECT gap{}, button{};
  SendMessageA(Toolbar(), TB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&gap));
  SendMessageA(Toolbar(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
  RECT field{};
  GetWindowRect(finder, &field);
  int top = button.top + ((button.bottom - button.top) - (field.bottom - field.top)) / 2;
  SetWindowPos(finder, nullptr, gap.left + 4, std::max(0, static_cast<int>(top)), kFinderGap - 8, 300,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(finder, SW_SHOW);
}

void SetEnabled(Command command, bool enabled) {
  bool now = SendMessageA(Toolbar(), TB_ISBUTTONENABLED, Id(command), 0) != 0;
  if (now != enabled) SendMessageA(Toolbar(), TB_ENABLEBUTTON, Id(command), enabled);
}

}  // namespace

const ImageLists& Images() {
  ImageLists& lists = Lists();
  if (!lists.strips) {
    lists.strips = StripList("TBNOR");
    lists.disabled = StripList("TBDIS");
    lists.small = IconList(16, kFirstSmallIcon, kSmallIcons);
    lists.large = IconList(32, kFirstLargeIcon, kLargeIcons);
    lists.smallDisabled = IconList(16, kFirstGreySmallIcon, kToolbarIcons);
    lists.largeDisabled = IconList(32, kFirstGreyLargeIcon, kToolbarIcons);
  }
  return lists;
}

void DestroyImageLists() {
  ImageLists& lists = Lists();
  for (HIMAGELIST list :
       {lists.strips, lists.disabled, lists.small, lists.large, lists.smallDisabled, lists.largeDisabled})
    if (list) ImageList_Destroy(list);
  lists = {};
}

IconSet CurrentIconSet() { return ChosenSet(); }

void CreateToolbar(HWND main) {
  HWND toolbar =
      CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_LIST,
                      0, 0, 0, 0, main, reinterpret_cast<HMENU>(Id(Control::Toolbar)), Shell().instance, nullptr);
  Shell().toolbar = toolbar;
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  SetWindowThemeOff(toolbar);
  ChosenSet() = IconSetOf(LoadEditorOptions(Shell().settings, "").MenuIconSetting);
  AddButtons(ChosenSet());
  Shell().finder =
      CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, kFinderGap - 8, 300, toolbar,
                      reinterpret_cast<HMENU>(Id(Control::FunctionFinder)), Shell().instance, nullptr);
  if (Shell().guiFont) SendMessageA(Shell().finder, WM_SETFONT, reinterpret_cast<WPARAM>(Shell().guiFont), 0);
  PlaceFinder(ChosenSet());
}

void SetToolbarIconSet(int menuIconSetting) {
  IconSet set = IconSetOf(menuIconSetting);
  RemoveToolbarButtons();
  ChosenSet() = set;
  AddButtons(set);
  PlaceFinder(set);
  UpdateToolbarState();
  LayOut();
  if (Shell().main) DrawMenuBar(Shell().main);
}

bool AltIconSet() { return CurrentIconSet() != IconSet::Strips; }

void UpdateToolbarState() {
  HWND toolbar = Toolbar();
  if (!toolbar) return;
  Document* document = ActiveDocument();
  if (!document) {
    for (Command command : DocumentButtons()) SendMessageA(toolbar, TB_ENABLEBUTTON, Id(command), FALSE);
    return;
  }
  HWND view = document->view;
  using enum Command;
  for (Command command :
       {SaveFileAs, ReloadFile, Find, Replace, Compile, Build, Execute, BuildDebug, RunGobug, ToolbarPrint, CloseFile})
    SetEnabled(command, true);
  SetEnabled(Cut, Sci(view, SCI_GETSELECTIONSTART) != Sci(view, SCI_GETSELECTIONEND));
  SetEnabled(Copy, Sci(view, SCI_GETSELECTIONSTART) != Sci(view, SCI_GETSELECTIONEND));
  bool modified = Sci(view, SCI_GETMODIFY) != 0;
  if (TabModifiedIconsShown()) MarkTabModified(*document, modified);
  SetEnabled(SaveFile, modified);
  SetEnabled(Undo, Sci(view, SCI_CANUNDO) != 0);
  SetEnabled(Redo, Sci(view, SCI_CANREDO) != 0);
  SetEnabled(Paste, Sci(view, SCI_CANPASTE) != 0);
}

}  // namespace quade
