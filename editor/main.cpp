// The editor's entry. The shell runs the windows and the documents; the engine colours and folds the text,
// offers the code tools and runs the toolchain. Neither includes the other: this file joins the two.

#include <windows.h>

#include "editor/engine/engine.h"
#include "editor/shell/core/color_options.h"
#include "editor/shell/core/settings.h"
#include "editor/shell/shell.h"
#include "editor/shell/win_host.h"

namespace {

// The lexer's style numbers and the colour groups that give their looks.
constexpr struct {
  int number;
  quade::Style group;
} kStyleGroups[] = {{STYLE_DEFAULT, quade::Style::Default},
                    {1, quade::Style::Comment},
                    {2, quade::Style::Number},
                    {3, quade::Style::Keyword},
                    {4, quade::Style::String},
                    {6, quade::Style::Operator},
                    {13, quade::Style::Constant},
                    {14, quade::Style::Asm},
                    {17, quade::Style::Function}};

quade::engine::EngineOptions EngineOptionsFromSettings() {
  quade::SettingsStore& store = quade::Settings();
  quade::EditorOptions e = quade::LoadEditorOptions(store, "");
  quade::FoldingOptions f = quade::LoadFoldingOptions(store);
  quade::CompilerOptions c = quade::LoadCompilerOptions(store, quade::EnvironmentValue("KVRDIR"));
  quade::engine::EngineOptions o;
  o.useTabs = e.UseTabs == 1;
  o.autoIndent = e.AutoIndent == 1;
  o.lineNumbers = e.LineNumbers == 1;
  o.margin = e.Margin == 1;
  o.edgeColumn = e.EdgeColumn == 1;
  o.indentGuides = e.IndentGuides == 1;
  o.whiteSpace = e.WhiteSpace == 1;
  o.endOfLine = e.EndOfLine == 1;
  o.syntaxHighlighting = e.SyntaxHighlighting == 1;
  o.showCaretLine = e.ShowCaretLine == 1;
  o.upperCaseKeywords = e.UpperCaseKeywords == 1;
  o.showProcedureName = e.ShowProcedureName == 1;
  o.tabSize = e.TabSize;
  o.indentSize = e.IndentSize;
  o.lineNumbersWidth = e.LineNumbersWidth;
  o.marginWidth = e.MarginWidth;
  o.edgeWidth = e.EdgeWidth;
  o.magnification = e.Magnification;
  o.foldingLevel = f.FoldingLevel;
  o.foldingSymbol = f.FoldingSymbol;
  o.compilerPath = c.KVRPath;
  o.installFolder = quade::InstallFolder(c.KVRPath);
  o.displayResults = c.DisplayResults == 1;
  o.enableLogFile = c.EnableLogFile == 1;
  o.beepOnCompletion = c.BeepOnCompletion == 1;
  // The shell styles every view itself; the engine reads the styles for the web page and the Character Map.
  const quade::ColorOptions& colours = quade::Colours();
  for (const auto& [number, group] : kStyleGroups) {
    const quade::StyleGroup& look = colours[group];
    o.styles.push_back({number, look.FontName, look.FontSize, look.FontBold != 0, look.FontItalic != 0,
                        look.FontUnderline != 0, look.ForeColor, look.BackColor});
  }
  o.defaultFontName = colours[quade::Style::Default].FontName.substr(0, 64);
  return o;
}

quade::EngineHooks JoinEngine() {
  namespace engine = quade::engine;
  quade::EngineHooks hooks;
  hooks.created = [](HWND main) {
    engine::Host host;
    host.mainWindow = main;
    host.functionFinder = quade::FunctionFinder();
    host.functionBrowser = [] { return quade::FunctionBrowser(); };
    host.activeView = [] { return quade::ActiveView(); };
    host.activePath = [] { return quade::ActivePath(); };
    host.saveActive = [] { return quade::SaveActive(false) == quade::SaveOutcome::Saved; };
    host.options = EngineOptionsFromSettings;
    host.consoleClear = [] { quade::ConsoleClear(); };
    host.consoleShow = [] { quade::ConsoleShow(true); };
    host.consoleLeaveAbove = quade::ConsoleLeaveAbove;
    host.consoleAdd = [](std::string_view line) { quade::ConsoleAddLine(line); };
    host.openDocument = [](const std::string& path) { return quade::OpenDocument(path) != nullptr; };
    host.commandMenu = quade::CommandPopup;
    host.readSetting = [](std::string_view section, std::string_view key) {
      return quade::Settings().Read(section, key);
    };
    host.writeSetting = [](std::string_view section, std::string_view key, std::string_view value) {
      quade::WriteSetting(quade::Settings(), section, key, value);
    };
    engine::SetHost(std::move(host));
    engine::CreateFindPanel(main);
  };
  hooks.command = [](int id, int, HWND) { return engine::RunCommand(id); };
  hooks.setUpView = [](HWND view, std::string_view path) { engine::SetUpLexer(view, path); };
  hooks.loaded = [](HWND view, std::string_view) { engine::ViewLoaded(view); };
  hooks.notify = [](HWND, HWND view, SCNotification& notification) { engine::OnEditorNotify(view, notification); };
  hooks.activeChanged = [] {
    engine::UpdateFunctionList();
    engine::ReadMakefileOptions();
  };
  hooks.templateTitles = [] {
    std::vector<std::string> titles;
    for (const engine::TemplateEntry& entry : engine::LoadTemplates()) titles.push_back(entry.title);
    return titles;
  };
  hooks.dialogMessage = [](MSG& message) { return engine::IsEngineDialogMessage(message); };
  hooks.compileFlags = engine::CompileSwitches;
  hooks.setCompileFlags = engine::SetCompileSwitches;
  hooks.layOutPanel = engine::LayOutFindPanel;
  hooks.browserNotify = [](NMHDR& header) { return engine::OnBrowserNotify(header); };
  return hooks;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return quade::RunEditor(instance, JoinEngine()); }
