// The settings file and the option records read from it.
//
// Every user reads the keys it needs when it needs them and writes a change at once, so there is no master copy
// in memory. The store is an interface: the editor uses the system's profile functions, tests a map.

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quade {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The whole value, or empty when the key or the file is missing.
  virtual std::string Read(std::string_view section, std::string_view key) = 0;
  // Writes the value as given; an empty value removes the key.
  virtual void WriteRaw(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// Blanks and control characters go from both ends; letters of 128 and above are kept, since a folder or font
// name may end in one.
std::string TrimSetting(std::string_view value);

// Writes the trimmed value; one that trims to nothing removes the key.
void WriteSetting(SettingsStore& store, std::string_view section, std::string_view key, std::string_view value);

// An integer key: empty or missing gives the default, text that is no number gives 0.
int ReadIntSetting(SettingsStore& store, std::string_view section, std::string_view key, int fallback);

// The run-time's reading of a number: optional blanks and sign, then the leading digits; anything else is 0.
int TextToInt(std::string_view text);

struct EditorOptions {
  int UseTabs = 1, TabSize = 2, AutoIndent = 1, IndentSize = 2, LineNumbers = 0, LineNumbersWidth = 50;
  int Margin = 1, MarginWidth = 20, EdgeColumn = 1, EdgeWidth = 255, IndentGuides = 1, Magnification = 0;
  int WhiteSpace = 0, EndOfLine = 0, SyntaxHighlighting = 1, MaximizeMainWindow = 0, MaximizeEditWindows = 1;
  int AskBeforeExit = 1, AllowMultipleInstances = 0, TrimTrailingBlanks = 0, ShowProcedureName = 0;
  int UpperCaseKeywords = 0, ShowCaretLine = 1, StartInLastFolder = 0;
  std::string LastFolder;
  int ReloadFilesAtStartup = 0, BackupEditorFiles = 1, MenuIconSetting = 0, ShowTabColors = 1;
  int ShowTabCloseButton = 1, ShowTabFileModifiedIcons = 1;
};

struct CompilerOptions {
  std::string KVRPath;
  int DisplayResults = 1, EnableLogFile = 0, BeepOnCompletion = 0;
  std::string SaveAsPath;
};

struct FoldingOptions {
  int FoldingLevel = 0, FoldingSymbol = 4;
};

constexpr char kEditorSection[] = "Editor options";
constexpr char kCompilerSection[] = "Compiler options";
constexpr char kFoldingSection[] = "Folding options";
constexpr char kToolsSection[] = "Tools options";
constexpr char kPlacementSection[] = "Window Placement";
constexpr char kRecentSection[] = "Reopen files";
constexpr char kBrowserSection[] = "Tree Browser";
constexpr char kFindFolderSection[] = "LastFIFFolder";

// currentFolder is the default of LastFolder.
EditorOptions LoadEditorOptions(SettingsStore& store, std::string_view currentFolder);
void SaveEditorOptions(SettingsStore& store, const EditorOptions& options);
// kvrDir is the KVRDIR environment value, which gives the compiler's default path.
CompilerOptions LoadCompilerOptions(SettingsStore& store, std::string_view kvrDir);
void SaveCompilerOptions(SettingsStore& store, const CompilerOptions& options);
FoldingOptions LoadFoldingOptions(SettingsStore& store);
void SaveFoldingOptions(SettingsStore& store, const FoldingOptions& options);

// The install folder of a tool's path: everything before its last folder named "bin", with the backslash that
// ends it. Empty when no folder is named "bin".
std::string InstallFolder(std::string_view toolPath);

// The help-file keys of "Tools options" and their paths below the install folder.
std::vector<std::pair<std::string, std::string>> DefaultHelpPaths(std::string_view installFolder);
void SetDefaultHelpPaths(SettingsStore& store, std::string_view kvrDir);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

// The main window's start rectangle: the stored one kept inside the work area, or the work area 50 pixels in
// when none is stored. A window exactly the size of the work area comes back 2 pixels larger each way.
Rect PlacementRect(SettingsStore& store, Rect workArea);
void SavePlacement(SettingsStore& store, bool maximized, Rect normal);

// A store in memory, for tests and for whoever wants a scratch copy.
class MemorySettings : public SettingsStore {
 public:
  std::string Read(std::string_view section, std::string_view key) override;
  void WriteRaw(std::string_view section, std::string_view key, std::string_view value) override;
  std::map<std::pair<std::string, std::string>, std::string> values;
};

}  // namespace quade
