// The About page: an HTML resource of the program, shown in the system's HTML dialog where there is one, and
// as a plain box where the HTML engine cannot be had.

#include <windows.h>

#include <Scintilla.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "editor/shell/core/context_help.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/state.h"
#include "editor/text/keywords.h"

namespace quade {
namespace {

using ShowHtmlDialogFunction = HRESULT(WINAPI*)(HWND, void*, VARIANT*, WCHAR*, VARIANT*);
using CreateUrlMonikerFunction = HRESULT(WINAPI*)(void*, LPCWSTR, void**);

bool ShowHtmlPage(HWND owner) {
  HMODULE html = LoadLibraryA("mshtml.dll");
  HMODULE url = LoadLibraryA("urlmon.dll");
  bool shown = false;
  auto show =
      html ? reinterpret_cast<ShowHtmlDialogFunction>(reinterpret_cast<void*>(GetProcAddress(html, "ShowHTMLDialog")))
           : nullptr;
  auto moniker =
      url ? reinterpret_cast<CreateUrlMonikerFunction>(reinterpret_cast<void*>(GetProcAddress(url, "CreateURLMoniker")))
          : nullptr;
  if (show && moniker) {
    std::vector<wchar_t> program(32768, L'\0');
    GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    std::wstring address = L"res://" + std::wstring(program.data()) + L"/about.html";
    IUnknown* target = nullptr;
    if (SUCCEEDED(moniker(nullptr, address.c_str(), reinterpret_cast<void**>(&target))) && target) {
      wchar_t options[] = L"dialogWidth:380px;dialogHeight:230px;help:0";
      shown = SUCCEEDED(show(owner, target, nullptr, options, nullptr));
      target->Release();
    }
  }
  if (url) FreeLibrary(url);
  if (html) FreeLibrary(html);
  return shown;
}

// Calls the HTML Help engine, which is loaded at the first call and kept: the viewer it opens runs in our
// thread and needs it for as long as it is open. -1 after a box when the engine cannot be had.
HWND ShowHtmlHelp(HWND caller, const std::string& file, UINT command, DWORD_PTR data) {
  using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
  static HMODULE engine = nullptr;
  if (!engine) engine = LoadLibraryA("hhctrl.ocx");
  HoldChecks hold;
  if (!engine) {
    MessageBoxA(nullptr, "Error : LoadLibraryA : hhctrl.ocx", "HtmlHelp() Error", MB_OK);
    return reinterpret_cast<HWND>(-1);
  }
  auto help = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(engine, "HtmlHelpA")));
  if (!help) {
    MessageBoxA(nullptr, "Error : GetProcAddress : HtmlHelpA", "HtmlHelp() Error", MB_OK);
    return reinterpret_cast<HWND>(-1);
  }
  return help(caller, file.c_str(), command, data);
}

}  // namespace

// F1 on the word at the caret.
void ContextHelp(HWND owner) {
  HWND view = ActiveView();
  if (!view) return;
  std::string word = WordAt(view, Sci(view, SCI_GETCURRENTPOS));
  bool isFunction = Shell().finder && SendMessageA(Shell().finder, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(word.c_str())) != CB_ERR;
  HelpPaths paths{Shell().settings.Read(kToolsSection, "KVRHelp"), Shell().settings.Read(kToolsSection, "Win32Help")};
  HelpChoice choice = ChooseContextHelp(word, kKeywordList, ActivePath(), paths, isFunction);
  constexpr UINT kDisplayIndex = 2;
  if (choice.kind == HelpChoice::Kind::Open)
    ShellExecuteA(owner, "open", choice.file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  else if (choice.kind == HelpChoice::Kind::Index)
    ShowHtmlHelp(choice.owned ? owner : nullptr, choice.file, kDisplayIndex,
                 reinterpret_cast<DWORD_PTR>(choice.word.c_str()));
}

void ShowAbout(HWND owner) {
  HoldChecks hold;
  if (!ShowHtmlPage(owner))
    MessageBoxA(owner, "QUADE, Version 1.46\r\n\r\nThe editor of the Kova language.", " About QUADE",
                MB_ICONINFORMATION);
}

}  // namespace quade
