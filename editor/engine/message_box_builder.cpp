// The Message Box Builder: a modal window in which the user composes a message box, sees the Kova code that
// shows it, pastes that code into the document or tries the box out. The code itself comes from the text tools.

#include <windows.h>

#include <array>

#include "editor/engine/owned_window.h"
#include "editor/engine/state.h"
#include "editor/text/message_box_code.h"

namespace quade::engine {
namespace {

// Lets the user compose a message box and see, paste or try the code for it. The controls
// themselves hold the design: DesignOf reads them into a BoxDesign whenever one is needed, and no
// copy is kept between messages. A click on a choice goes through FollowChoices, which brings
// dependent controls into line, and then ShowCode, which writes the code anew. Pasting and trying
// refresh the code first, because typing in the caption or message does not. OpenMessageBoxBuilder
// sets a consistent first state before the dialog loop runs.
constexpr char kBuilderClass[] = "QuadeMessageBoxBuilder";

// The button, icon and default ids form unbroken runs, because the code turns an id into an enum
// value or index by subtracting the first of its run. Renumbering one means moving its whole run,
// and the table below with it.
enum Control {
  kCaption = 1001,
  kMessage = 1002,
  kFirstButtons = 1005,  // to 1010, in the order of BoxButtons
  kFirstIcon = 1011,     // to 1014: information, exclamation, question, error
  kNoIcon = 1015,
  kResourceIcon = 1016,
  kFirstDefault = 1017,  // to 1019
  kApplicationModal = 1020,
  kSystemModal = 1021,
  kTopMost = 1022,
  kCode = 1023,
  kResult = 1024,
  kTry = 1025,
  kPaste = 1026,
  kExit = 1027,
  kPlainCall = 1029,
  kIndirectCall = 1031,
};

// One row describes one child window. The order of the rows is the order of creation, and so also
// the tab order and the extent of the groups.
struct ControlRow {
  int id;
  const char* windowClass;
  const char* text;
  DWORD style;
  // Since right and bottom hold a size here, this must not be handed to functions that expect a
  // true rectangle.
  RECT place;  // left, top, width, height
};

// Automatic radio buttons clear the others of their group when clicked. A group runs from one
// WS_GROUP control to the next, so the first radio of each set carries that style.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON, kGroupBox = BS_GROUPBOX, kCheck = BS_AUTOCHECKBOX;
constexpr DWORD kTab = WS_TABSTOP, kGroup = WS_GROUP;
// ES_WANTRETURN makes Enter start a new line in the field instead of pressing the dialog's default
// button.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_BORDER;

// The group boxes have ids above kIndirectCall, which keeps them out of the range of choices that
// BuilderProc acts on.
constexpr ControlRow kControls[] = {
    {1033, "BUTTON", "Caption", kGroupBox | kGroup, {8, 6, 234, 42}},
    {kCaption, "EDIT", "text", ES_AUTOHSCROLL | kTab | WS_BORDER, {16, 24, 218, 18}},
    {1035, "BUTTON", "Message {Use | for tab}", kGroupBox, {8, 56, 234, 86}},
    {kMessage, "EDIT", "Message", kMultiLine, {16, 74, 218, 58}},
    {1036, "BUTTON", "Buttons", kGroupBox, {8, 148, 234, 82}},
    {1005, "BUTTON", "&Ok ", kRadio | kTab | kGroup, {18, 166, 84, 18}},
    {1006, "BUTTON", "Ok-&Cancel ", kRadio, {18, 186, 84, 18}},
    {1007, "BUTTON", "Abort-Retry-I&gnore ", kRadio, {18, 206, 120, 18}},
    {1008, "BUTTON", "Ye&s-No ", kRadio, {142, 166, 84, 18}},
    {1009, "BUTTON", "Yes-No-Cance&l ", kRadio, {142, 186, 94, 18}},
    {1010, "BUTTON", "Retr&y-Cancel ", kRadio, {142, 206, 94, 18}},
    {1034, "BUTTON", "Icon", kGroupBox, {254, 6, 138, 136}},
    {101, "STATIC", "", SS_ICON, {258, 24, 32, 32}},
    {102, "STATIC", "", SS_ICON, {290, 24, 32, 32}},
    {103, "STATIC", "", SS_ICON, {322, 24, 32, 32}},
    {104, "STATIC", "", SS_ICON, {356, 24, 32, 32}},
    {kNoIcon, "BUTTON", "&No icon ", kRadio | kTab | kGroup, {262, 82, 80, 18}},
    {1011, "BUTTON", "&i ", kRadio, {262, 62, 30, 18}},
    {1012, "BUTTON", "&! ", kRadio, {296, 62, 30, 18}},
    {1013, "BUTTON", "&? ", kRadio, {328, 62, 30, 18}},
    {1014, "BUTTON", "&x ", kRadio, {362, 62, 28, 18}},
    {kResourceIcon, "BUTTON", "&Resource icon ", kRadio, {262, 102, 120, 18}},
    {kPaste, "BUTTON", "Copy and &Paste", BS_PUSHBUTTON | kTab | kGroup, {254, 156, 138, 22}},
    {kTry, "BUTTON", "&Try", BS_PUSHBUTTON | kTab | kGroup, {254, 182, 138, 22}},
    {kExit, "BUTTON", "Exit", BS_PUSHBUTTON | kTab | kGroup, {254, 208, 138, 22}},
    {1037, "BUTTON", "Default", kGroupBox, {8, 242, 136, 86}},
    {1017, "BUTTON", "&Button one ", kRadio | kTab | kGroup, {18, 260, 120, 18}},
    {1018, "BUTTON", "Button t&wo ", kRadio, {18, 280, 120, 18}},
    {1019, "BUTTON", "Button t&hree ", kRadio, {18, 300, 120, 18}},
    {1038, "BUTTON", "Behavior", kGroupBox, {156, 242, 136, 86}},
    {kApplicationModal, "BUTTON", "&ApplModal ", kCheck | kTab, {174, 260, 110, 18}},
    {kSystemModal, "BUTTON", "SystemMo&dal ", kCheck | kTab, {174, 280, 110, 18}},
    {kTopMost, "BUTTON", "Top&Most ", kCheck | kTab, {174, 300, 110, 18}},
    {1039, "BUTTON", "Result", kGroupBox, {304, 242, 88, 86}},
    {kResult, "STATIC", "Result", SS_CENTER, {314, 280, 68, 18}},
    {1040, "BUTTON", "Type", kGroupBox, {8, 338, 384, 44}},
    {kPlainCall, "BUTTON", "MessageBo&x ", kRadio | kTab | kGroup, {18, 356, 100, 18}},
    {kIndirectCall, "BUTTON", "MessageBo&xIndirect ", kRadio, {120, 356, 130, 18}},
    {1041, "BUTTON", "Code", kGroupBox, {8, 388, 384, 144}},
    {kCode, "EDIT", "Output code", kMultiLine, {16, 406, 368, 116}},
};

bool Checked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
void Check(HWND window, int id, bool on) { CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND window, int id, bool on) { EnableWindow(GetDlgItem(window, id), on); }

// One character more than the limit is reserved for the closing null, and the string is then cut
// to the length really copied. With a limit of 255, a caption of 300 characters comes back as its
// first 255.
std::string Text(HWND window, int id, size_t limit) {
  std::string text(limit + 1, '\0');
  text.resize(GetDlgItemTextA(window, id, text.data(), static_cast<int>(text.size())));
  return text;
}

// The offset of the ticked radio in its run is the enum value: id 1008 is offset 3 from 1005 and
// becomes BoxButtons 3. When no radio of a run is ticked, as with kNoIcon for the icons, the field
// keeps the value BoxDesign starts with.
BoxDesign DesignOf(HWND window) {
  BoxDesign design;
  design.caption = Text(window, kCaption, 255);
  design.message = Text(window, kMessage, 4095);
  for (int i = 0; i < 6; ++i) {
    if (Checked(window, kFirstButtons + i)) design.buttons = static_cast<BoxButtons>(i);
  }
  for (int i = 0; i < 4; ++i) {
    if (Checked(window, kFirstIcon + i)) design.icon = static_cast<BoxIcon>(i);
  }
  if (Checked(window, kResourceIcon)) design.icon = BoxIcon::Resource;
  for (int i = 0; i < 3; ++i) {
    if (Checked(window, kFirstDefault + i)) design.defaultButton = i;
  }
  design.applicationModal = Checked(window, kApplicationModal);
  design.systemModal = Checked(window, kSystemModal);
  design.topMost = Checked(window, kTopMost);
  design.indirect = Checked(window, kIndirectCall);
  return design;
}

// The code field is output only: whatever the user has typed into it is overwritten. Setting its
// text sends edit notifications, which BuilderProc drops, so this does not call itself again.
std::string ShowCode(HWND window) {
  std::string code = GenerateMsgBoxCode(DesignOf(window));
  SetDlgItemTextA(window, kCode, code.c_str());
  return code;
}

// The default-button radios follow the number of buttons; the resource icon needs MessageBoxIndirect.
void FollowChoices(HWND window, int id) {
  if (id >= kFirstButtons && id < kFirstButtons + 6) {
    const int buttons = ButtonCount(static_cast<BoxButtons>(id - kFirstButtons));
    if (buttons == 1 || (buttons == 2 && Checked(window, kFirstDefault + 2))) {
      // CheckDlgButton does not clear the neighbours, so all three radios are written. With the
      // third as default, a change to two buttons moves the default to the second; a change to one
      // button always moves it to the first.
      for (int i = 0; i < 3; ++i) Check(window, kFirstDefault + i, i == (buttons == 1 ? 0 : 1));
    }
    Enable(window, kFirstDefault + 1, buttons >= 2);
    Enable(window, kFirstDefault + 2, buttons >= 3);
  } else if (id == kApplicationModal && Checked(window, id)) {
    // The two modal boxes exclude each other, though both may be off. Clearing one from code sends
    // no click, so this does not come back here.
    Check(window, kSystemModal, false);
  } else if (id == kSystemModal && Checked(window, id)) {
    Check(window, kApplicationModal, false);
  } else if (id == kPlainCall || id == kIndirectCall) {
    Enable(window, kResourceIcon, id == kIndirectCall);
    // DesignOf looks at the tick and not at whether the control is enabled, so a disabled resource
    // icon must also lose its tick. No icon takes over, which keeps one radio of the group chosen.
    if (id == kPlainCall && Checked(window, kResourceIcon)) {
      Check(window, kResourceIcon, false);
      Check(window, kNoIcon, true);
    }
  }
  // A shown result belongs to the box as it was tried, so a changed choice clears it; switching
  // only the type of call leaves it.
  if (id != kPlainCall && id != kIndirectCall) SetDlgItemTextA(window, kResult, "");
}

void PasteCode(HWND window) {
  // This picks up caption and message text typed since the last click.
  const std::string code = ShowCode(window);
  if (OpenClipboard(window)) {
    // Emptying also makes this window the owner of the clipboard, which has to come before the
    // data is set.
    EmptyClipboard();
    // CF_TEXT ends at a null, so the block has room for one.
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, code.size() + 1)) {
      std::copy(code.c_str(), code.c_str() + code.size() + 1, static_cast<char*>(GlobalLock(memory)));
      GlobalUnlock(memory);
      // Once the call succeeds the system owns the memory; only after a failure is it still ours
      // to free.
      if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
  }
  if (const View view = ActiveView()) {
    // The insertion does not depend on the clipboard: it happens even when that could not be
    // opened. The caret is noted first and then put behind the new code.
    const sptr_t at = view.Caret();
    view.Call(SCI_INSERTTEXT, at, code);
    view.Call(SCI_GOTOPOS, at + static_cast<sptr_t>(code.size()));
  }
}

void TryBox(HWND window) {
  ShowCode(window);
  const BoxDesign design = DesignOf(window);
  // The parameters below hold only pointers, so this string and the design must last until the box
  // is closed.
  const std::string message = BoxMessage(design);
  int result = 0;
  if (design.indirect) {
    MSGBOXPARAMSA parameters{};
    parameters.cbSize = sizeof(parameters);
    parameters.hwndOwner = window;
    parameters.hInstance = GetModuleHandleA(nullptr);
    parameters.lpszText = message.c_str();
    parameters.lpszCaption = design.caption.c_str();
    parameters.dwStyle = BoxStyle(design);
    // A plain MessageBox has no way to name an icon resource, which is why this choice exists only
    // for the indirect call.
    if (design.icon == BoxIcon::Resource) parameters.lpszIcon = MAKEINTRESOURCEA(kBoxIconResource);
    result = MessageBoxIndirectA(&parameters);
  } else {
    result = MessageBoxA(window, message.c_str(), design.caption.c_str(), BoxStyle(design));
  }
  // A result without a name leaves the field as it was.
  if (const std::string name(BoxResultName(result)); !name.empty()) SetDlgItemTextA(window, kResult, name.c_str());
}

// The window needs no state of its own: what it must know is in its controls and in the shared
// State.
LRESULT CALLBACK BuilderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      EnableWindow(State().host.mainWindow, FALSE);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Edit fields notify through the same message, so typing ends here without refreshing the
      // code.
      if (HIWORD(wParam) != BN_CLICKED) return 0;
      // No control in the table has the id IDCANCEL; it is what dialog keyboard handling sends for
      // Escape.
      if (id == IDCANCEL || id == kExit) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (id == kPaste) {
        PasteCode(window);
      } else if (id == kTry) {
        TryBox(window);
      } else if (id >= kFirstButtons && id <= kIndirectCall && id != kCode && id != kResult) {
        // The order matters: FollowChoices may change other ticks, and ShowCode must read them
        // afterwards.
        FollowChoices(window, id);
        ShowCode(window);
      }
      return 0;
    }
    default:
      return OwnedWindowDefault(window, message, wParam, lParam, State().host.mainWindow);
  }
}

}  // namespace

// Creates and fills the window without running a loop, and returns null when it cannot be created.
// The caller has to run the loop.
HWND OpenMessageBoxBuilder() {
  RegisterOwnedClass(kBuilderClass, BuilderProc);

  const HWND owner = State().host.mainWindow;
  // This is the client area the table is laid out for: the lowest control ends at 532 and the
  // rightmost at 392, leaving a margin of 8. The frame is added around it, which makes left and
  // top negative, hence the subtractions.
  RECT frame{0, 0, 400, 540};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const POINT place = CentredOver(owner, width, height);
  const HWND window =
      CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kBuilderClass, "Message Box Builder v1.00",
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, place.x, place.y, width, height, owner, nullptr,
                      GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  // A stock font needs no deleting, so nothing has to hold it while the window lives.
  const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (const ControlRow& row : kControls)
    AddControl(window, row.windowClass, row.text, row.style, row.place, row.id, font);
  // The order must match the radios from kFirstIcon on, since picture 101 stands above radio 1011,
  // and so on to 104 and 1014.
  const LPCSTR icons[] = {IDI_ASTERISK, IDI_EXCLAMATION, IDI_QUESTION, IDI_HAND};
  for (int i = 0; i < 4; ++i) {
    SendDlgItemMessageA(window, 101 + i, STM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(LoadIconA(nullptr, icons[i])));
  }
  // Ticking from code sends no click, so FollowChoices does not run for the first state. What it
  // would disable for a single Ok button and a plain call is disabled here by hand.
  for (const int id : {static_cast<int>(kResourceIcon), kFirstDefault + 1, kFirstDefault + 2})
    Enable(window, id, false);
  for (const int id : {static_cast<int>(kFirstButtons), static_cast<int>(kNoIcon), static_cast<int>(kFirstDefault),
                       static_cast<int>(kPlainCall)}) {
    Check(window, id, true);
  }
  // This comes after the ticks, so the first code shown matches them.
  ShowCode(window);
  SetFocus(GetDlgItem(window, kCaption));
  return window;
}

void RunMessageBoxBuilder() {
  const HWND window = OpenMessageBoxBuilder();
  if (!window) return;
  RunDialogLoop(window);
}

}  // namespace quade::engine
