// The shell's part of setting a view up: the View menu's check marks follow the options of the view set up last,
// and the console takes the colour options whenever a view does. The view itself is the engine's to set up.

#include "editor/shell/core/menus.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

void CheckMenu(Command command, bool on) {
  if (Shell().menu) CheckMenuItem(Shell().menu, Id(command), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void SetUpView(HWND view, std::string_view path) {
  if (!view) return;
  const EditorOptions options = LoadEditorOptions(Shell().settings, "");
  const std::pair<Command, int> checks[] = {
      {Command::UseTabs, options.UseTabs},           {Command::AutoIndent, options.AutoIndent},
      {Command::IndentGuides, options.IndentGuides}, {Command::Edge, options.EdgeColumn},
      {Command::WhiteSpace, options.WhiteSpace},     {Command::EndOfLine, options.EndOfLine},
      {Command::LineNumbers, options.LineNumbers},   {Command::Margin, options.Margin}};
  for (const auto& [command, value] : checks) CheckMenu(command, value == 1);
  ApplyConsoleStyle();
  if (Shell().hooks.setUpView) Shell().hooks.setUpView(view, path);
}

}  // namespace quade
