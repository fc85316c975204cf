// The engine's small modal forms, built in code: the owner is disabled while the form's own message loop runs.

#include <windows.h>
//
#include <commdlg.h>

#include <array>

#include "editor/engine/owned_window.h"
#include "editor/engine/state.h"

namespace quade::engine {
namespace {

constexpr char kFormClass[] = "QuadeEngineForm";
constexpr int kFirstField = 100, kCheckBox = 90, kFirstBrowse = 200;
constexpr int kWidth = 320, kRowHeight = 46;

struct FormWindow {
  FormRequest* request;
  HWND owner;
  bool accepted = false;
};

std::string ControlText(HWND window, int id) {
  std::array<char, 1024> text{};
  GetDlgItemTextA(window, id, text.data(), text.size());
  return text.data();
}

void BrowseForSource(HWND window, int field) {
  std::array<char, MAX_PATH> file{};
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = window;
  dialog.lpstrFilter = "Kova Code Files (*.k, *.kl, *.kvr)\0*.k;*.kl;*.kvr\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = file.size();
  dialog.lpstrDefExt = "k";
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameA(&dialog)) SetDlgItemTextA(window, field, file.data());
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_CREATE:
      form = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
      if (form->owner) EnableWindow(form->owner, FALSE);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kFirstBrowse && id < kFirstBrowse + 10) {
        BrowseForSource(window, kFirstField + id - kFirstBrowse);
      } else if (id == IDOK) {
        for (size_t i = 0; i < form->request->fields.size(); ++i) {
          form->request->fields[i].text = ControlText(window, kFirstField + static_cast<int>(i));
        }
        form->request->checked = IsDlgButtonChecked(window, kCheckBox) == BST_CHECKED;
        form->accepted = true;
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (id == IDCANCEL) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      }
      return 0;
    }
    default:
      // The first messages come before WM_CREATE, while the window holds no form yet.
      return OwnedWindowDefault(window, message, wParam, lParam, form ? form->owner : nullptr);
  }
}

}  // namespace

bool RunForm(FormRequest& request) {
  if (const auto& form = State().host.form) return form(request);
  const HWND owner = State().host.mainWindow;
  FormWindow state{&request, owner};

  RegisterOwnedClass(kFormClass, FormProc);

  const int rows = static_cast<int>(request.fields.size());
  // The buttons' row ends 32 pixels below the last field or the check box, and a margin of 14 follows it.
  RECT frame{0, 0, kWidth, 12 + rows * kRowHeight + (request.checkLabel.empty() ? 0 : 24) + 32 + 14};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  const int height = frame.bottom - frame.top;
  const auto [x, y] = CentredOver(owner, kWidth, height);
  const HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kFormClass, request.title.c_str(),
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, kWidth, height, owner,
                                      nullptr, GetModuleHandleA(nullptr), &state);
  if (!window) return false;
  const HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Segoe UI");
  int top = 12;
  for (int i = 0; i < rows; ++i) {
    const FormField& field = request.fields[i];
    AddControl(window, "STATIC", field.label, 0, {14, top, 280, 16}, -1, font);
    const int width = field.browse ? 244 : 280;
    AddControl(window, "EDIT", field.text, ES_AUTOHSCROLL | WS_TABSTOP, {14, top + 18, width, 22}, kFirstField + i,
               font, WS_EX_CLIENTEDGE);
    if (field.browse) AddControl(window, "BUTTON", "...", WS_TABSTOP, {262, top + 18, 32, 22}, kFirstBrowse + i, font);
    top += kRowHeight;
  }
  if (!request.checkLabel.empty()) {
    const HWND box = AddControl(window, "BUTTON", request.checkLabel, BS_AUTOCHECKBOX | WS_TABSTOP, {14, top, 280, 20},
                                kCheckBox, font);
    SendMessageA(box, BM_SETCHECK, request.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    top += 24;
  }
  AddControl(window, "BUTTON", "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, {kWidth - 190, top + 6, 80, 26}, IDOK, font);
  AddControl(window, "BUTTON", "&Cancel", WS_TABSTOP, {kWidth - 102, top + 6, 80, 26}, IDCANCEL, font);
  SetFocus(GetDlgItem(window, kFirstField));

  RunDialogLoop(window);
  DeleteObject(font);
  return state.accepted;
}

}  // namespace quade::engine
