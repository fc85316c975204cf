// The editor's entry. The shell runs the windows and the documents; the engine colours and folds the text,
// offers the code tools and runs the toolchain. Neither includes the other: this file joins the two.

#include <windows.h>

#include "editor/engine/engine.h"
#include "editor/options/options.h"
#include "editor/shell/shell.h"
#include "editor/shell/win_host.h"

namespace {

// The stored options as the engine reads them. The colours are the process-wide record, which the Colors and
// Fonts window edits; a face that is not installed is given as the one the views are drawn in.
quade::Options OptionsFromSettings() {
  quade::SettingsStore& store = quade::Settings();
  quade::Options o{quade::LoadEditorOptions(store, ""), quade::LoadFoldingOptions(store),
                   quade::LoadCompilerOptions(store, quade::EnvironmentValue("KVRDIR")), quade::Colours()};
  for (quade::StyleGroup& group : o.colours.groups) group.FontName = quade::DrawnFace(group.FontName);
  return o;
}

quade::EngineHooks JoinEngine() {
  namespace engine = quade::engine;
  quade::EngineHooks hooks;
  hooks.created = [](HWND main) {
    engine::Host host;
    host.mainWindow = main;
    host.findBand = main;
    host.statusText = quade::SetStatusText;
    host.layOut = quade::LayOut;
    host.functionFinder = quade::FunctionFinder();
    host.functionBrowser = [] { return quade::FunctionBrowser(); };
    host.activeView = [] { return quade::ActiveView(); };
    host.activePath = [] { return quade::ActivePath(); };
    host.saveActive = [] { return quade::SaveActive(false) == quade::SaveOutcome::Saved; };
    host.options = OptionsFromSettings;
    host.consoleClear = [] { quade::ConsoleClear(); };
    host.consoleShow = [] { quade::ConsoleShow(true); };
    host.consoleLeaveAbove = quade::ConsoleLeaveAbove;
    host.consoleAdd = [](std::string_view line) { quade::ConsoleAddLine(line); };
    host.consoleSelectLast = quade::ConsoleSelectLastLine;
    host.openDocument = [](const std::string& path) { return quade::OpenDocument(path) != nullptr; };
    host.files = &quade::DiskFiles();
    host.commandMenu = quade::CommandPopup;
    host.readSetting = [](std::string_view section, std::string_view key) {
      return quade::Settings().Read(section, key);
    };
    host.writeSetting = [](std::string_view section, std::string_view key, std::string_view value) {
      quade::WriteSetting(quade::Settings(), section, key, value);
    };
    engine::SetHost(std::move(host));
    engine::CreateFindPanel();
  };
  hooks.command = [](int id, int, HWND) { return engine::RunCommand(id); };
  hooks.setUpView = [](HWND view, std::string_view path) { engine::ApplyEditorSettings(view, path); };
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
