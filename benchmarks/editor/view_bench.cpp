// Opening a 20,000-line source in a view that the engine sets up, colours and folds, against the same text in a
// bare view of the editing component; then Enter in the middle of it, which adds a line and so refolds.

#include <windows.h>

#include <cstdio>

#include "Scintilla.h"
#include "benchmarks/editor/generated_source.h"
#include "benchmarks/measure.h"
#include "editor/engine/engine.h"
#include "editor/engine/view.h"

namespace {

using quade::engine::View;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* notification = reinterpret_cast<const SCNotification*>(lParam);
    return quade::engine::OnEditorNotify(static_cast<HWND>(notification->nmhdr.hwndFrom), *notification);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND NewView(HWND frame) {
  return CreateWindowExA(0, "Scintilla", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, frame, nullptr, nullptr, nullptr);
}

// Lets the view paint what it shows, as it does after opening.
void Paint(HWND view) { UpdateWindow(view); }

}  // namespace

int main() {
  if (!LoadLibraryA(("Z:" + std::string(SCILEXER_DLL)).c_str()) && !LoadLibraryA("scilexer.dll")) {
    std::fprintf(stderr, "editor_view_bench: no scilexer.dll\n");
    return 1;
  }
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = FrameProc;
  frameClass.lpszClassName = "EditorViewBench";
  RegisterClassA(&frameClass);
  const HWND frame = CreateWindowExA(0, "EditorViewBench", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                     nullptr, nullptr, nullptr, nullptr);
  // The bare view lives in a plain window, so that no notification of it reaches the engine.
  const HWND plainFrame = CreateWindowExA(0, "STATIC", "bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                          nullptr, nullptr, nullptr, nullptr);
  HWND ours = nullptr, bare = nullptr;
  quade::engine::SetHost({.mainWindow = frame,
                          .activeView = [&] { return ours; },
                          .activePath = [] { return std::string("C:\\bench.k"); }});
  const std::string text = bench::GeneratedSource(20'000);

  const auto reset = [&] {
    if (ours) DestroyWindow(ours);
    if (bare) DestroyWindow(bare);
    ours = NewView(frame);
    bare = NewView(plainFrame);
  };
  const double openOurs = bench::Seconds(
      [&] {
        quade::engine::ApplyEditorSettings(ours, "C:\\bench.k");
        View(ours).SetText(text);
        quade::engine::ViewLoaded(ours);
        Paint(ours);
      },
      3, reset);
  const double openBare = bench::Seconds(
      [&] {
        // The same single-byte code page as the editor's views.
        View(bare).Call(SCI_SETCODEPAGE, 0);
        View(bare).SetText(text);
        View(bare).Call(SCI_COLOURISE, 0, -1);
        Paint(bare);
      },
      3, reset);
  bench::Report("opening a 20,000-line source", openOurs, openBare, 3.0);
  // The last opening made both views anew; ours gets its text back.
  quade::engine::ApplyEditorSettings(ours, "C:\\bench.k");
  View(ours).SetText(text);
  quade::engine::ViewLoaded(ours);
  const auto middle = [&](HWND view) {
    View(view).Call(SCI_GOTOLINE, 10'000);
    View(view).Call(SCI_LINEEND);
  };
  const double enterOurs = bench::Seconds([&] { View(ours).Call(SCI_NEWLINE); }, 5, [&] { middle(ours); });
  const double enterBare = bench::Seconds([&] { View(bare).Call(SCI_NEWLINE); }, 5, [&] { middle(bare); });
  bench::Report("Enter in a 20,000-line source", enterOurs, enterBare);
  DestroyWindow(frame);
  DestroyWindow(plainFrame);
}
