// The option records are tables of key, field and default, read and written by one loop each.

#include "editor/options/settings.h"

#include <cctype>

namespace quade {
namespace {

// A key's default is what the record's field starts with.
struct IntKey {
  const char* key;
  int EditorOptions::*field;
};

// In the order in which the keys are read and written; LastFolder stands between StartInLastFolder and
// ReloadFilesAtStartup.
constexpr IntKey kEditorKeysBeforeFolder[] = {
    {"UseTabs", &EditorOptions::UseTabs},
    {"TabSize", &EditorOptions::TabSize},
    {"AutoIndent", &EditorOptions::AutoIndent},
    {"IndentSize", &EditorOptions::IndentSize},
    {"LineNumbers", &EditorOptions::LineNumbers},
    {"LineNumbersWidth", &EditorOptions::LineNumbersWidth},
    {"Margin", &EditorOptions::Margin},
    {"MarginWidth", &EditorOptions::MarginWidth},
    {"EdgeColumn", &EditorOptions::EdgeColumn},
    {"EdgeWidth", &EditorOptions::EdgeWidth},
    {"IndentGuides", &EditorOptions::IndentGuides},
    {"Magnification", &EditorOptions::Magnification},
    {"WhiteSpace", &EditorOptions::WhiteSpace},
    {"EndOfLine", &EditorOptions::EndOfLine},
    {"SyntaxHighlighting", &EditorOptions::SyntaxHighlighting},
    {"MaximizeMainWindow", &EditorOptions::MaximizeMainWindow},
    {"MaximizeEditWindows", &EditorOptions::MaximizeEditWindows},
    {"AskBeforeExit", &EditorOptions::AskBeforeExit},
    {"AllowMultipleInstances", &EditorOptions::AllowMultipleInstances},
    {"TrimTrailingBlanks", &EditorOptions::TrimTrailingBlanks},
    {"ShowProcedureName", &EditorOptions::ShowProcedureName},
    {"UpperCaseKeywords", &EditorOptions::UpperCaseKeywords},
    {"ShowCaretLine", &EditorOptions::ShowCaretLine},
    {"StartInLastFolder", &EditorOptions::StartInLastFolder},
};

// IntKey can point only at int fields, so the string LastFolder cannot be a row; the load and save
// functions handle it by hand between the loops over the two tables.
constexpr IntKey kEditorKeysAfterFolder[] = {
    {"ReloadFilesAtStartup", &EditorOptions::ReloadFilesAtStartup},
    {"BackupEditorFiles", &EditorOptions::BackupEditorFiles},
    {"MenuIconSetting", &EditorOptions::MenuIconSetting},
    {"ShowTabColors", &EditorOptions::ShowTabColors},
    {"ShowTabCloseButton", &EditorOptions::ShowTabCloseButton},
    {"ShowTabFileModifiedIcons", &EditorOptions::ShowTabFileModifiedIcons},
};

// The parameter is unsigned so that a byte of 128 or above stays above 32. As a signed char it
// would be negative, pass the first test and be trimmed.
bool IsTrimmed(unsigned char c) { return c <= 32 || c == 127; }

// toupper is undefined for negative values other than EOF, hence the cast to unsigned char first.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

// The second loop stops at begin, so a value of nothing but blanks gives an empty string. Blanks
// inside the value stay.
std::string TrimSetting(std::string_view value) {
  size_t begin = 0, end = value.size();
  while (begin < end && IsTrimmed(value[begin])) ++begin;
  while (end > begin && IsTrimmed(value[end - 1])) --end;
  return std::string(value.substr(begin, end - begin));
}

void WriteSetting(SettingsStore& store, std::string_view section, std::string_view key, std::string_view value) {
  store.WriteRaw(section, key, TrimSetting(value));
}

// For example, "  -12abc" gives -12, "+7" gives 7, and "abc" or a lone "-" gives 0. A number
// outside the 32-bit range also gives 0 and is not clamped.
int TextToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign is compared and stepped over in one go; a "+" is skipped and leaves negative false.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Testing after each digit keeps a long run of digits from overflowing value. The limit is one
    // above the largest int so that -2147483648 can still be read; a positive 2147483648 gets past
    // here and is turned into 0 by the range test below.
    if (value > 0x7FFFFFFFLL + 1) return 0;
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFF || value < -0x7FFFFFFFLL - 1) return 0;
  return static_cast<int>(value);
}

int ReadIntSetting(SettingsStore& store, std::string_view section, std::string_view key, int fallback) {
  std::string text = store.Read(section, key);
  return text.empty() ? fallback : TextToInt(text);
}

EditorOptions LoadEditorOptions(SettingsStore& store, std::string_view currentFolder) {
  EditorOptions options;
  // Each field serves as its own fallback, so the record has to be freshly made: a missing key
  // then leaves the field's initial value in place.
  for (const IntKey& k : kEditorKeysBeforeFolder)
    options.*k.field = ReadIntSetting(store, kEditorSection, k.key, options.*k.field);
  options.LastFolder = store.Read(kEditorSection, "LastFolder");
  // The fallback goes only into the record. Nothing is stored until SaveEditorOptions runs.
  if (options.LastFolder.empty()) options.LastFolder = currentFolder;
  for (const IntKey& k : kEditorKeysAfterFolder)
    options.*k.field = ReadIntSetting(store, kEditorSection, k.key, options.*k.field);
  return options;
}

void SaveEditorOptions(SettingsStore& store, const EditorOptions& options) {
  for (const IntKey& k : kEditorKeysBeforeFolder)
    WriteSetting(store, kEditorSection, k.key, std::to_string(options.*k.field));
  // An empty LastFolder removes the key, so the next load falls back to its currentFolder again.
  WriteSetting(store, kEditorSection, "LastFolder", options.LastFolder);
  for (const IntKey& k : kEditorKeysAfterFolder)
    WriteSetting(store, kEditorSection, k.key, std::to_string(options.*k.field));
}

CompilerOptions LoadCompilerOptions(SettingsStore& store, std::string_view kvrDir) {
  CompilerOptions options;
  options.KVRPath = store.Read(kCompilerSection, "KVRPath");
  // With kvrDir "d:\kova" the path becomes "d:\kova\bin\kova.exe". The "bin" folder in it is what
  // InstallFolder later looks for.
  if (options.KVRPath.empty()) options.KVRPath = std::string(kvrDir.empty() ? "c:\\kova" : kvrDir) + "\\bin\\kova.exe";
  options.DisplayResults = ReadIntSetting(store, kCompilerSection, "DisplayResults", options.DisplayResults);
  options.EnableLogFile = ReadIntSetting(store, kCompilerSection, "EnableLogFile", options.EnableLogFile);
  options.BeepOnCompletion = ReadIntSetting(store, kCompilerSection, "BeepOnCompletion", options.BeepOnCompletion);
  options.SaveAsPath = store.Read(kCompilerSection, "SaveAsPath");
  return options;
}

void SaveCompilerOptions(SettingsStore& store, const CompilerOptions& options) {
  // Saving an empty KVRPath removes the key, which brings the default path back at the next load.
  WriteSetting(store, kCompilerSection, "KVRPath", options.KVRPath);
  WriteSetting(store, kCompilerSection, "DisplayResults", std::to_string(options.DisplayResults));
  WriteSetting(store, kCompilerSection, "EnableLogFile", std::to_string(options.EnableLogFile));
  WriteSetting(store, kCompilerSection, "BeepOnCompletion", std::to_string(options.BeepOnCompletion));
  WriteSetting(store, kCompilerSection, "SaveAsPath", options.SaveAsPath);
}

FoldingOptions LoadFoldingOptions(SettingsStore& store) {
  FoldingOptions options;
  options.FoldingLevel = ReadIntSetting(store, kFoldingSection, "FoldingLevel", options.FoldingLevel);
  options.FoldingSymbol = ReadIntSetting(store, kFoldingSection, "FoldingSymbol", options.FoldingSymbol);
  return options;
}

void SaveFoldingOptions(SettingsStore& store, const FoldingOptions& options) {
  WriteSetting(store, kFoldingSection, "FoldingLevel", std::to_string(options.FoldingLevel));
  WriteSetting(store, kFoldingSection, "FoldingSymbol", std::to_string(options.FoldingSymbol));
}

// Walks the path from its end, one part at a time. For "c:\kova\bin\kova.exe" the first part is
// "kova.exe", the next is "bin" at offset 8, and the result is the first 8 characters, "c:\kova\".
std::string InstallFolder(std::string_view toolPath) {
  // Folder names compare as the system compares them, without regard to case.
  size_t end = toolPath.size();
  while (end > 0) {
    // Here end is the path's length or the position of the separator found last, so searching from
    // end - 1 finds the one before it. The loop condition keeps end - 1 from wrapping below zero.
    size_t slash = toolPath.find_last_of("\\/", end - 1);
    size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view part = toolPath.substr(begin, end - begin);
    bool isBin = part.size() == 3 && Upper(part[0]) == 'B' && Upper(part[1]) == 'I' && Upper(part[2]) == 'N';
    // Only a folder counts: the last part of the path is the program itself.
    if (isBin && end < toolPath.size()) return std::string(toolPath.substr(0, begin));
    // No separator is left, so the part just tested was the leftmost one.
    if (slash == std::string_view::npos) break;
    end = slash;
  }
  return {};
}

// The file names are appended as they are, so installFolder must end with a backslash, as the
// result of InstallFolder does.
std::vector<std::pair<std::string, std::string>> DefaultHelpPaths(std::string_view installFolder) {
  const std::pair<const char*, const char*> files[] = {
      {"KVRHelp", "manual\\kova_manual.chm"}, {"QUADEHelp", "manual\\quade.chm"}, {"GoAsmHelp", "manual\\goasm.chm"},
      {"GoBugHelp", "manual\\gobug.chm"},     {"Win32Help", "manual\\Win32.chm"}, {"WinKHelp", "manual\\WinKHelp.chm"},
      {"RCHelp", "manual\\rc\\rc.chm"}};
  std::vector<std::pair<std::string, std::string>> paths;
  for (const auto& [key, file] : files) paths.emplace_back(key, std::string(installFolder) + file);
  return paths;
}

void SetDefaultHelpPaths(SettingsStore& store, std::string_view kvrDir) {
  std::string folder = InstallFolder(LoadCompilerOptions(store, kvrDir).KVRPath);
  // Without a "bin" folder in the compiler's path there is nothing to build on, and the stored
  // help paths stay as they are. Otherwise all seven keys are overwritten.
  if (folder.empty()) return;
  for (const auto& [key, path] : DefaultHelpPaths(folder)) WriteSetting(store, kToolsSection, key, path);
}

Rect PlacementRect(SettingsStore& store, Rect work) {
  // Worked in 64 bits, since a damaged file may hold any 32-bit value.
  long long left = work.left + 50, top = work.top + 50, right = work.right - 50, bottom = work.bottom - 50;
  // Zoomed serves here only as the sign that a placement was stored: SavePlacement writes "-1" or
  // "0", never an empty value. Whether the window opens maximized is not decided here.
  if (!store.Read(kPlacementSection, "Zoomed").empty()) {
    const long long l = ReadIntSetting(store, kPlacementSection, "Left", 0);
    const long long r = ReadIntSetting(store, kPlacementSection, "Right", 0);
    const long long t = ReadIntSetting(store, kPlacementSection, "Top", 0);
    const long long b = ReadIntSetting(store, kPlacementSection, "Bottom", 0);
    // A rectangle without area (edges swapped or missing) would give a window too small to use, and it would be
    // stored again at the end; the first start's rectangle replaces it.
    if (r > l && b > t) left = l, right = r, top = t, bottom = b;
  }
  // Size is limited before position. Once the window is no wider than work.right and no higher
  // than work.bottom, the shifts below can bring one edge inside without pushing the opposite edge
  // out.
  if (right - left > work.right) left = 0, right = work.right;
  if (bottom - top > work.bottom) top = 0, bottom = work.bottom;
  if (left < 0) right -= left, left = 0;
  // Shifting keeps the width. With work.right 1920, a stored 1800 to 2600 becomes 1120 to 1920.
  if (right > work.right) left -= right - work.right, right = work.right;
  if (top < 0) bottom -= top, top = 0;
  if (bottom > work.bottom) top -= bottom - work.bottom, bottom = work.bottom;
  // Width and height are tested separately, so a window that fills the work area only from left to
  // right grows only in width.
  if (left == work.left && right == work.right) right += 2;
  if (top == work.top && bottom == work.bottom) bottom += 2;
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

void SavePlacement(SettingsStore& store, bool maximized, Rect normal) {
  WriteSetting(store, kPlacementSection, "Zoomed", maximized ? "-1" : "0");
  WriteSetting(store, kPlacementSection, "Left", std::to_string(normal.left));
  WriteSetting(store, kPlacementSection, "Right", std::to_string(normal.right));
  WriteSetting(store, kPlacementSection, "Top", std::to_string(normal.top));
  WriteSetting(store, kPlacementSection, "Bottom", std::to_string(normal.bottom));
}

// Section and key must match in exact case here, whereas the system's profile functions ignore
// case.
std::string MemorySettings::Read(std::string_view section, std::string_view key) {
  auto found = values.find({std::string(section), std::string(key)});
  return found == values.end() ? std::string() : found->second;
}

// Erasing on an empty value follows the rule of SettingsStore, so that after such a write Read
// finds nothing and the caller's default applies.
void MemorySettings::WriteRaw(std::string_view section, std::string_view key, std::string_view value) {
  if (value.empty())
    values.erase({std::string(section), std::string(key)});
  else
    values[{std::string(section), std::string(key)}] = value;
}

}  // namespace quade
