// What the engine keeps between commands. One editor runs one engine, so this is the process's.

#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "editor/engine/engine.h"
#include "editor/engine/view.h"
#include "editor/text/compile_flags.h"
#include "editor/text/lexer.h"

namespace quade::engine {

struct EngineState {
  Host host;
  CompileFlags flags;     // the active program's switches, from its makefile or the Compiler options
  NameSet functionNames;  // of every document read so far, for the lexer's function style
  bool foldingEnabled = false;
  std::string programArguments;
  int lastChangedStyle = 0;  // a hint that typing happens inside a string
  // The engine's own edits while typing are no steps of a macro: replayed, they would be made twice.
  bool editingWhileTyping = false;
  // For each view, how many of its first lines have levels that match their text. An edit within a line leaves
  // its level stale until the next added line refolds from there.
  std::map<HWND, sptr_t> foldsValidLines;
};

EngineState& State();

// The active document's view; empty when there is none.
View ActiveView();
// The active document's full path, its window caption; empty when there is none.
std::string ActivePath();
// The stored options, read afresh.
Options CurrentOptions();
// The colour group that gives a style of the language its looks.
Style GroupOf(LexerStyle style);

// The host's disk, and a whole file read from it: nothing when it cannot be read.
Files& Disk();
std::optional<std::string> ReadFromDisk(const std::string& path);

// A message box owned by the main window.
void Message(std::string_view text, std::string_view caption, UINT icon);
bool Ask(std::string_view text, std::string_view caption);
void MessageFrom(HWND owner, std::string_view text, std::string_view caption, UINT flags);

// Colouring and folding of one view.
void ColorizeRange(const View& view, sptr_t begin, sptr_t end);
// From the given line to the end; from the first line when the levels above it are not known to be current.
void ComputeFoldLevels(const View& view, sptr_t fromLine = 0);
sptr_t ToggleFoldAtLine(const View& view, sptr_t line);
void FoldCurrentAndBelow(const View& view, sptr_t line);
void FoldAll(const View& view);
void ExpandAll(const View& view);

void FollowCaretInFinder(const View& view);
bool BrowserShown();
// Update Function Browser, from the tree's menu.
bool RunBrowserCommand(int id);
void LearnFunctionNames(const View& view);

// Enter and blank while typing.
void OnCharAdded(const View& view, int character);

// The toolchain commands; each gives 0, or -1 after it told the user why it refused.
int CompileProgram(bool asLibrary);
int BuildProgram();
int BuildDebug();
int ExecuteProgram();
int RunGobug();
int RunTool(std::string_view tool);
void AskProgramArguments();

// Recording of keyboard macros: the steps that the recording view reports.
void RecordMacroStep(HWND sender, const SCNotification& notification);

// The commands of the engine, each with its handler. Every command that the command table gives the engine has
// one row among them.
struct EngineCommand {
  Command id;
  void (*run)();
};
std::span<const EngineCommand> CodeToolCommands();
std::span<const EngineCommand> FunctionToolCommands();
std::span<const EngineCommand> FindInFilesCommands();
std::span<const EngineCommand> BrowserCommands();
std::vector<EngineCommand> EngineCommands();
// Runs the command; while a macro records, a command that acts on the text it finds is one step of the macro.
void RunAsMacroStep(const EngineCommand& command);
// An entry of the Template Code submenu; false when the ID is none.
bool RunTemplateCommand(int id);
// The find band's buttons; false when the ID is none of them.
bool RunPanelControl(int id);
void FindInFiles();

// The Message Box Builder: Open makes the window, Run also runs it until it closes.
HWND OpenMessageBoxBuilder();
void RunMessageBoxBuilder();
HWND OpenCharacterMap(std::string_view fontName);
void RunCharacterMap();

// Shows one of the engine's forms, or the host's stand-in; true for OK.
bool RunForm(FormRequest& request);

// The assembly listing at the caret's line, the program's hex dump, the source as a web page. An empty path
// asks the user where the page goes.
int ViewAssemblyFile();
int ViewHexdumpFile();
int SaveFileAsHtml(const std::string& chosenPath);

// Find, replace and go to line.
void ShowFindDialog(bool replace);
void FindNextFromMenu(bool backward);
// The last search again, in the direction it went.
void FindAgain();
void GoToLine();

}  // namespace quade::engine
