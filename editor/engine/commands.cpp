// The engine's commands by their menu IDs. The shell sends every ID it does not handle itself here first.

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

constexpr EngineCommand kCommands[] = {
    {Command::OpenAsmFile, [] { ViewAssemblyFile(); }},
    {Command::ViewHexdump, [] { ViewHexdumpFile(); }},
    {Command::SaveAsHtml, [] { SaveFileAsHtml({}); }},
    {Command::SpacesToTabs, [] { ConvertTabs(true); }},
    {Command::TabsToSpaces, [] { ConvertTabs(false); }},
    {Command::Find, [] { ShowFindDialog(false); }},
    {Command::FindNext, [] { FindNextFromMenu(false); }},
    {Command::Replace, [] { ShowFindDialog(true); }},
    {Command::GotoLine, [] { GoToLine(); }},
    {Command::FindBackwards, [] { FindNextFromMenu(true); }},
    {Command::FindAgain, FindAgain},
    {Command::ToggleFunction,
     [] { OnActiveView([](const View& view) { ToggleFoldAtLine(view, view.LineOf(view.Caret())); }); }},
    {Command::ToggleFunctionBelow,
     [] { OnActiveView([](const View& view) { FoldCurrentAndBelow(view, view.LineOf(view.Caret())); }); }},
    {Command::FoldAll, [] { OnActiveView(FoldAll); }},
    {Command::ExpandAll, [] { OnActiveView(ExpandAll); }},
    {Command::Compile, [] { Compile(false); }},
    {Command::Build, [] { BuildProgram(); }},
    {Command::BuildDebug, [] { BuildDebug(); }},
    {Command::RunGobug, [] { RunGobug(); }},
    {Command::CommandLine, AskProgramArguments},
    {Command::Execute, [] { ExecuteProgram(); }},
    {Command::CompileAsLib, [] { Compile(true); }},
    {Command::MsgBoxBuilder, RunMessageBoxBuilder},
    {Command::CharMap, RunCharacterMap},
    {Command::Lintdefs, [] { RunTool("Lintdefs.exe"); }},
    {Command::StaticLibrary, [] { RunTool("Kslab.exe"); }},
};

}  // namespace

std::vector<EngineCommand> EngineCommands() {
  std::vector<EngineCommand> all(std::begin(kCommands), std::end(kCommands));
  for (std::span<const EngineCommand> part :
       {CodeToolCommands(), FunctionToolCommands(), FindInFilesCommands(), BrowserCommands()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

bool RunCommand(int id) {
  if (RunTemplateCommand(id) || RunPanelControl(id)) return true;
  static const std::vector<EngineCommand> commands = EngineCommands();
  for (const EngineCommand& command : commands) {
    if (Id(command.id) != id) continue;
    RunAsMacroStep(command);
    return true;
  }
  return false;
}

}  // namespace quade::engine
