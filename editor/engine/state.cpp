/*
 * Keeps the process's one engine state and reaches the surrounding program through the callbacks
 * that SetHost stores in it. The lookups ask their callback anew on each call and give an empty
 * value while none is set. Questions and messages then fall back to a system message box.
 */
#include "editor/engine/state.h"

namespace quade::engine {

EngineState& State() {
  static EngineState state;
  return state;
}

void SetHost(Host host) { State().host = std::move(host); }

View ActiveView() {
  const auto& active = State().host.activeView;
  return View(active ? active() : nullptr);
}

std::string ActivePath() {
  const auto& activePath = State().host.activePath;
  return activePath ? activePath() : std::string();
}

Options CurrentOptions() {
  const auto& options = State().host.options;
  return options ? options() : Options{};
}

void Message(std::string_view text, std::string_view caption, UINT icon) {
  MessageFrom(State().host.mainWindow, text, caption, icon);
}

bool Ask(std::string_view text, std::string_view caption) {
  if (State().host.ask) return State().host.ask(text, caption);
  return MessageBoxA(State().host.mainWindow, std::string(text).c_str(), std::string(caption).c_str(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Only the fallback box uses the owner; the host's callback is not told of it.
void MessageFrom(HWND owner, std::string_view text, std::string_view caption, UINT flags) {
  if (State().host.message) return State().host.message(text, caption, flags);
  MessageBoxA(owner, std::string(text).c_str(), std::string(caption).c_str(), MB_OK | flags);
}

}  // namespace quade::engine
