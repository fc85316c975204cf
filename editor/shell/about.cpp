// The About page: an HTML resource of the program, shown in the system's HTML dialog where there is one, and
// as a plain box where the HTML engine cannot be had.

#include <windows.h>

#include <string>
#include <vector>

#include "editor/shell/state.h"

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
      wchar_t options[] = L"dialogWidth:380px;dialogHeight:230px;resizable:no;status:no;center:yes";
      shown = SUCCEEDED(show(owner, target, nullptr, options, nullptr));
      target->Release();
    }
  }
  if (url) FreeLibrary(url);
  if (html) FreeLibrary(html);
  return shown;
}

}  // namespace

void ShowAbout(HWND owner) {
  HoldChecks hold;
  if (!ShowHtmlPage(owner))
    MessageBoxA(owner, "QUADE, Version 1.46\r\n\r\nThe editor of the Kova language.", " About QUADE",
                MB_ICONINFORMATION);
}

}  // namespace quade
