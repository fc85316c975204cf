// The engine's commands by their menu IDs. The shell sends every ID it does not handle itself here first.

#include <array>

#include "editor/engine/state.h"
#include "editor/text/indentation.h"

namespace quade::engine {
namespace {

// Both conversions replace the whole text, so the caret goes back to its line's start afterwards.
void ConvertTabs(bool toTabs) {
  const View view = ActiveView();
  const int width = static_cast<int>(view.Call(SCI_GETTABWIDTH));
  if (!view || width < 1) return;
  const sptr_t line = view.LineOf(view.Caret());
  const std::string text = view.Text();
  view.SetText(toTabs ? BlanksAsTabs(text, width) : TabsAsBlanks(text, width));
  view.Call(SCI_GOTOLINE, line);
}

// Compile saves a changed document first; Compile As Library saves it in any case.
void Compile(bool asLibrary) {
  const View view = ActiveView();
  if (!view) return;
  const auto& save = State().host.saveActive;
  if ((asLibrary || view.Call(SCI_GETMODIFY)) && save && !save()) return;
  CompileProgram(asLibrary);
  ReadMakefileOptions();
}

void OnActiveView(void (*action)(const View&)) {
  if (const View view = ActiveView()) action(view);
}

struct EngineCommand {
  int id;
  void (*run)();
};

constexpr std::array kCommands = {
    EngineCommand{3216, [] { ViewAssemblyFile(); }},
    EngineCommand{3230, [] { ViewHexdumpFile(); }},
    EngineCommand{3315, [] { SaveFileAsHtml({}); }},
    EngineCommand{3327, [] { ConvertTabs(true); }},
    EngineCommand{3328, [] { ConvertTabs(false); }},
    EngineCommand{3351, [] { ShowFindDialog(false); }},
    EngineCommand{3352, [] { FindNextFromMenu(false); }},
    EngineCommand{3353, [] { ShowFindDialog(true); }},
    EngineCommand{3354, [] { GoToLine(); }},
    EngineCommand{3363, [] { FindNextFromMenu(true); }},
    EngineCommand{3364, [] { FindNextFromMenu(false); }},
    EngineCommand{3401,
                  [] { OnActiveView([](const View& view) { ToggleFoldAtLine(view, view.LineOf(view.Caret())); }); }},
    EngineCommand{3402,
                  [] { OnActiveView([](const View& view) { FoldCurrentAndBelow(view, view.LineOf(view.Caret())); }); }},
    EngineCommand{3403, [] { OnActiveView(FoldAll); }},
    EngineCommand{3404, [] { OnActiveView(ExpandAll); }},
    EngineCommand{3431, [] { Compile(false); }},
    EngineCommand{3432, [] { BuildProgram(); }},
    EngineCommand{3433, [] { BuildDebug(); }},
    EngineCommand{3434, [] { RunGobug(); }},
    EngineCommand{3435, AskProgramArguments},
    EngineCommand{3436, [] { ExecuteProgram(); }},
    EngineCommand{3437, [] { Compile(true); }},
    EngineCommand{3606, RunMessageBoxBuilder},
    EngineCommand{3543, RunCharacterMap},
    EngineCommand{3545, [] { RunTool("Lintdefs.exe"); }},
    EngineCommand{3546, [] { RunTool("Kslab.exe"); }},
};

}  // namespace

bool RunCommand(int id) {
  if (RunCodeTool(id) || RunFunctionTool(id) || RunFindInFilesCommand(id) || RunBrowserCommand(id)) return true;
  for (const EngineCommand& command : kCommands) {
    if (command.id != id) continue;
    command.run();
    return true;
  }
  return false;
}

}  // namespace quade::engine
