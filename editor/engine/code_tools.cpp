// The Code and Edit tools that rewrite text: Format Text, Sort Functions, block comments, case, completion,
// keyboard macros and code templates. The text tools decide what changes; this file reads the view and writes
// the result back as one undo step.

#include <algorithm>
#include <array>
#include <optional>

#include "base/ascii.h"
#include "base/path.h"
#include "base/process.h"
#include "editor/engine/state.h"
#include "editor/text/block_comment.h"
#include "editor/text/completion.h"
#include "editor/text/format_text.h"
#include "editor/text/macro_steps.h"
#include "editor/text/sort_code.h"
#include "editor/text/source_line.h"
#include "editor/text/template_list.h"

namespace quade::engine {
namespace {

using base::Concat;

// Asks for a backup of the file as stored on disk, and makes it. False when the copy failed, which is said: the
// tool then leaves the text alone.
bool OfferBackup(std::string_view caption, std::string_view suffix) {
  if (!Ask("Do you want to first backup the active file?\t ", caption)) return true;
  const std::string path = ActivePath();
  const std::string backup = Concat(path, suffix);
  if (const int error = Disk().Copy(path, backup)) {
    Message(Concat("Could not make the backup ", backup, ": ", Disk().ErrorText(error), "\t "), caption, MB_ICONERROR);
    return false;
  }
  return true;
}

// The lines that the selection touches; a selection that ends at a line's start leaves that line out when it
// covers more than one line.
struct LineRange {
  sptr_t first, last;
};
LineRange SelectedLines(const View& view, bool dropEmptyLast) {
  const sptr_t start = view.Call(SCI_GETSELECTIONSTART);
  const sptr_t end = view.Call(SCI_GETSELECTIONEND);
  LineRange range{view.LineOf(start), view.LineOf(end)};
  if (dropEmptyLast && range.last > range.first && view.Call(SCI_GETCOLUMN, end) == 0) --range.last;
  return range;
}

// The view reads a replacement for the selection only up to a zero byte; text that holds one goes in by its
// length instead. Either way the caret ends behind it, with nothing selected.
void ReplaceSelection(const View& view, const std::string& text) {
  if (text.find('\0') == std::string::npos) {
    view.Call(SCI_REPLACESEL, 0, text);
    return;
  }
  const sptr_t start = view.Call(SCI_GETSELECTIONSTART);
  view.Call(SCI_TARGETFROMSELECTION);
  view.Call(SCI_REPLACETARGET, text.size(), text);
  view.Call(SCI_GOTOPOS, start + static_cast<sptr_t>(text.size()));
}

int FormatRegion() {
  if (!Ask("Are you sure you want to reformat the selected text?\t ", " Format Region")) return 0;
  if (!IsKovaSource(base::Trim(ActivePath()))) {
    Message("The active file is not a valid Kova file!\t ", " Format Region", MB_ICONEXCLAMATION);
    return 0;
  }
  if (!OfferBackup(" Format Region", ".bkf")) return -1;
  const View view = ActiveView();
  if (!view) return 0;
  const auto [first, last] = SelectedLines(view, false);
  const sptr_t begin = view.LineStart(first);
  const sptr_t end = view.LineEnd(last);
  const sptr_t blockEnd = last + 1 < view.LineCount() ? view.LineStart(last + 1) : view.Length();
  // The lines keep their own line ends, the last one's included, which stays outside the replaced range so
  // that the caret ends behind the text.
  std::string formatted = FormatText(view.TextRange(begin, blockEnd));
  formatted.resize(formatted.size() - static_cast<size_t>(blockEnd - end));
  view.Call(SCI_GOTOPOS, end);
  view.Call(SCI_SETANCHOR, begin);
  ReplaceSelection(view, formatted);
  return 0;
}

int SortFunctions() {
  if (!Ask("Are you sure you want to sort all functions and declarations?\t ", " Sort Functions")) return 0;
  if (!IsKovaSource(ActivePath())) {
    Message("The active file is not a valid Kova file!\t ", " Sort Code", MB_ICONEXCLAMATION);
    return 0;
  }
  if (!OfferBackup(" Sort Code", ".bks")) return -1;
  const View view = ActiveView();
  if (!view) return 0;
  // A program that is not laid out the expected way stays as it is.
  const std::optional<std::string> sorted = SortCode(view.Text());
  if (!sorted) return 0;
  const sptr_t line = view.LineOf(view.Caret());
  view.Call(SCI_SETTARGETRANGE, 0, view.Length());
  view.Call(SCI_REPLACETARGET, sorted->size(), *sorted);
  view.Call(SCI_GOTOLINE, line);
  return 0;
}

void ApplyEdits(const View& view, sptr_t base, const std::vector<TextEdit>& edits) {
  for (const TextEdit& edit : edits) {
    view.Call(SCI_SETTARGETRANGE, base + static_cast<sptr_t>(edit.begin), base + static_cast<sptr_t>(edit.end));
    view.Call(SCI_REPLACETARGET, edit.text.size(), edit.text);
  }
}

// Where a position of the text before the edits stands after them; one inside a removed part goes to its start.
sptr_t PositionAfterEdits(sptr_t position, sptr_t base, const std::vector<TextEdit>& edits) {
  sptr_t moved = position;
  for (const TextEdit& edit : edits) {
    const sptr_t begin = base + static_cast<sptr_t>(edit.begin), end = base + static_cast<sptr_t>(edit.end);
    if (position >= end) {
      moved += static_cast<sptr_t>(edit.text.size()) - (end - begin);
    } else if (position > begin) {
      moved -= position - begin;
    }
  }
  return moved;
}

void BlockComment(bool comment) {
  const View view = ActiveView();
  // A read-only view, such as a hex dump, takes no edits, and the caret would move by edits not made.
  if (!view || view.Call(SCI_GETREADONLY)) return;
  const auto [first, last] = SelectedLines(view, true);
  const sptr_t caret = view.Caret();
  view.Call(SCI_GOTOLINE, first);
  if ((view.Call(SCI_GETFOLDLEVEL, first) & SC_FOLDLEVELHEADERFLAG) && !view.Call(SCI_GETFOLDEXPANDED, first)) {
    ToggleFoldAtLine(view, first);
  }
  const sptr_t begin = view.LineStart(first);
  const std::string lines = view.TextRange(begin, view.LineEnd(last));
  const char mark = CommentMarkFor(ActivePath());
  const std::vector<TextEdit> edits = comment ? CommentLines(lines, mark) : UncommentLines(lines, mark);
  view.Call(SCI_BEGINUNDOACTION);
  ApplyEdits(view, begin, edits);
  view.Call(SCI_ENDUNDOACTION);
  // The block stays selected from the start of its first line, so that the command can be repeated on it. The
  // caret keeps its place in the text: moved by a count of lines instead, it could land inside a line end.
  view.Call(SCI_SETCURRENTPOS, PositionAfterEdits(caret, begin, edits));
}

// Each range of the selection changes in place, so that a column selection keeps its shape and stays selected; a
// case change keeps every length. A plain selection ends with the caret behind it and nothing selected.
void ChangeCase(bool upper) {
  const View view = ActiveView();
  const bool rectangle = view.Call(SCI_SELECTIONISRECTANGLE);
  const sptr_t anchor = view.Call(SCI_GETRECTANGULARSELECTIONANCHOR),
               caret = view.Call(SCI_GETRECTANGULARSELECTIONCARET);
  std::vector<std::pair<sptr_t, sptr_t>> ranges(view.Call(SCI_GETSELECTIONS));
  for (size_t range = 0; range < ranges.size(); ++range) {
    ranges[range] = {view.Call(SCI_GETSELECTIONNSTART, range), view.Call(SCI_GETSELECTIONNEND, range)};
  }
  view.Call(SCI_BEGINUNDOACTION);
  for (const auto& [begin, end] : ranges) {
    const std::string text = view.TextRange(begin, end);
    const std::string changed = upper ? base::ToUpper(text) : base::ToLower(text);
    view.Call(SCI_SETTARGETRANGE, begin, end);
    view.Call(SCI_REPLACETARGET, changed.size(), changed);
  }
  view.Call(SCI_ENDUNDOACTION);
  if (rectangle) {
    view.Call(SCI_SETRECTANGULARSELECTIONANCHOR, anchor);
    view.Call(SCI_SETRECTANGULARSELECTIONCARET, caret);
  } else if (ranges.size() == 1 && ranges[0].first != ranges[0].second) {
    view.Call(SCI_GOTOPOS, ranges[0].second);
  }
}

// The component shows its list as a pop-up window, owned by the view's top-level window as pop-ups are, as wide
// as its longest entry and placed at the caret; near the view's right edge it would stand out past it, so it is
// narrowed to end one pixel inside.
void FitCompletionList(const View& view) {
  struct Search {
    HWND owner;
    HWND list = nullptr;
  } search{GetAncestor(view.window(), GA_ROOT)};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto& found = *reinterpret_cast<Search*>(data);
        std::array<char, 16> name{};
        GetClassNameA(window, name.data(), static_cast<int>(name.size()));
        if (GetWindow(window, GW_OWNER) != found.owner || !IsWindowVisible(window) ||
            std::string_view(name.data()) != "ListBoxX") {
          return TRUE;
        }
        found.list = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.list) return;
  RECT list, client;
  GetWindowRect(search.list, &list);
  GetClientRect(view.window(), &client);
  POINT left{list.left, list.top};
  ScreenToClient(view.window(), &left);
  const LONG width = client.right - 1 - left.x;
  if (left.x + (list.right - list.left) <= client.right || width <= 0) return;
  SetWindowPos(search.list, nullptr, list.left, list.top, width, list.bottom - list.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The offers begin with the whole word, so the one chosen takes the whole word's place. The component replaces
// what stands before the caret, which therefore goes to the word's end first: from inside the word, the rest of
// it would stay behind the entry.
void ShowCompletion(const View& view, sptr_t begin, std::string_view word, const WordList& offers) {
  if (offers.empty()) return;
  view.Call(SCI_SETEMPTYSELECTION, begin + static_cast<sptr_t>(word.size()));
  view.Call(SCI_AUTOCSETSEPARATOR, ';');
  view.Call(SCI_AUTOCSHOW, word.size(), Join(offers, ";"));
  FitCompletionList(view);
}

// The word around the caret in the given word characters; the view's own come back afterwards.
struct CaretWord {
  sptr_t begin;
  std::string word;
};
CaretWord WordAtCaret(const View& view, const char* wordCharacters) {
  if (wordCharacters) view.Call(SCI_SETWORDCHARS, 0, wordCharacters);
  const sptr_t caret = view.Caret();
  const sptr_t begin = view.Call(SCI_WORDSTARTPOSITION, caret, 1);
  const sptr_t end = view.Call(SCI_WORDENDPOSITION, caret, 1);
  view.Call(SCI_SETWORDCHARS, 0, kWordCharacters);
  return {begin, view.TextRange(begin, end)};
}

// The language and the install's declaration files are read once; the document at every request.
const WordList& CompletionBase() {
  static const WordList words = [] {
    WordList list = GetIntrinsicList();
    const std::string install = InstallFolder(CurrentOptions().compiler.KVRPath);
    const std::string folder =
        install.empty() ? base::EnvironmentVariable("KVRDIR").value_or("") + "\\include\\" : install + "include\\";
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "*.dec").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return list;
    do {
      // Static-library declarations repeat their DLL's; only the file's own name tells them.
      if (base::Contains(found.cFileName, "_s")) continue;
      if (const auto text = ReadFromDisk(folder + found.cFileName)) GetIncludeDeclarations(*text, list);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return list;
  }();
  return words;
}

void AutoComplete() {
  const View view = ActiveView();
  if (!view) return;
  const auto [begin, word] = WordAtCaret(view, nullptr);
  if (word.empty()) return;
  if (word.size() < 2) {
    Message("Word too short to search\t ", " AutoComplete", MB_ICONINFORMATION);
    return;
  }
  WordList words = CompletionBase();
  GetDocumentDeclarations(view.Text(), words);
  std::sort(words.begin(), words.end());
  ShowCompletion(view, begin, word, FilterByPrefix(words, word));
}

void CompleteWord() {
  const View view = ActiveView();
  if (!view) return;
  const auto [begin, word] = WordAtCaret(view, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#$");
  if (word.empty()) return;
  ShowCompletion(view, begin, word, WordsCompleting(view.Text(), word));
}

struct MacroState {
  bool recording = false;
  HWND view = nullptr;  // the view that records, whichever is active when recording stops
  std::vector<std::string> steps;
  bool commandRuns = false;  // a command that is one step runs, and what it sends the view is no step
};

// These commands are steps of a macro themselves: replayed, each acts on the text it finds then. The view would
// record only what they sent it, such as the text that a change of case wrote, and a replay would write that
// same text again wherever it stood.
constexpr Command kCommandSteps[] = {Command::UpperCase,      Command::LowerCase, Command::BlockComment,
                                     Command::BlockUncomment, Command::FindNext,  Command::FindBackwards,
                                     Command::FormatText};
// The message number that marks a command among the view's messages in a macro.
constexpr int kCommandStep = WM_COMMAND;

MacroState& Macro() {
  static MacroState macro;
  return macro;
}

// Record and Play are offered while nothing records, Stop Recording only while something does.
void UpdateMacroMenu() {
  const HMENU menu = GetMenu(State().host.mainWindow);
  if (!menu) return;
  const bool recording = Macro().recording;
  const auto enable = [menu](UINT id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  enable(Id(Command::MacroRecord), !recording);
  enable(Id(Command::MacroPlay), !recording);
  enable(Id(Command::MacroStop), recording);
}

void StartRecording() {
  const View view = ActiveView();
  if (!view || Macro().recording) return;
  Macro() = {true, view.window(), {}};
  view.Call(SCI_STARTRECORD);
  UpdateMacroMenu();
}

void StopRecording() {
  MacroState& macro = Macro();
  if (!macro.recording) return;
  View(macro.view).Call(SCI_STOPRECORD);
  macro.recording = false;
  UpdateMacroMenu();
}

// The view records a typed character as the text it inserted, and sends no notice of a typed character when that
// text is replayed. What the editor does after each typed character (keyword case, indentation) is no step of the
// macro, so the replay does it, or the text would differ from what the recording made.
bool IsTypedCharacter(const MacroStep& step, std::string_view character) {
  return step.message == SCI_REPLACESEL && step.text == character;
}

void PlayMacro() {
  const View view = ActiveView();
  if (!view || Macro().recording) return;
  UpdateMacroMenu();
  std::vector<MacroStep> steps;
  for (const std::string& entry : Macro().steps) steps.push_back(ParseMacroStep(entry));
  view.Call(SCI_BEGINUNDOACTION);
  for (size_t at = 0; at < steps.size(); ++at) {
    const MacroStep& step = steps[at];
    if (step.message == kCommandStep) {
      RunCommand(static_cast<int>(step.wParam));
      continue;
    }
    const bool typed = step.message == SCI_REPLACESEL && step.text && step.text->size() == 1;
    // Enter inserts CR and LF together and only then tells of each.
    if (IsTypedCharacter(step, "\r") && at + 1 < steps.size() && IsTypedCharacter(steps[at + 1], "\n")) {
      view.Call(SCI_REPLACESEL, 0, "\r\n");
      OnCharAdded(view, '\r');
      OnCharAdded(view, '\n');
      ++at;
    } else if (step.text) {
      view.Call(step.message, step.wParam, *step.text);
      if (typed) OnCharAdded(view, static_cast<unsigned char>((*step.text)[0]));
    } else {
      view.Call(step.message, step.wParam, 0);
    }
  }
  view.Call(SCI_ENDUNDOACTION);
}

std::string TemplatesFolder() {
  const std::string install = InstallFolder(CurrentOptions().compiler.KVRPath);
  return install.empty() ? base::EnvironmentVariable("KVRDIR").value_or("") + "\\templates\\" : install + "templates\\";
}

void InsertTemplate(int index) {
  const std::vector<TemplateEntry> entries = LoadTemplates();
  if (index < 0 || index >= static_cast<int>(entries.size()) || entries[index].fileName.empty()) return;
  const std::optional<std::string> text = ReadFromDisk(TemplatesFolder() + entries[index].fileName);
  const View view = ActiveView();
  if (!text || text->empty() || !view) return;
  view.Call(SCI_INSERTTEXT, static_cast<uptr_t>(-1), *text);
  UpdateFunctionList();
  ReadMakefileOptions();
}

constexpr EngineCommand kCodeTools[] = {
    {Command::BlockComment, [] { BlockComment(true); }},
    {Command::BlockUncomment, [] { BlockComment(false); }},
    {Command::AutoComplete, AutoComplete},
    {Command::UpperCase, [] { ChangeCase(true); }},
    {Command::LowerCase, [] { ChangeCase(false); }},
    {Command::CompleteWord, CompleteWord},
    {Command::FormatText, [] { FormatRegion(); }},
    {Command::SortFunctions, [] { SortFunctions(); }},
    {Command::MacroRecord, StartRecording},
    {Command::MacroStop, StopRecording},
    {Command::MacroPlay, PlayMacro},
};

}  // namespace

std::vector<TemplateEntry> LoadTemplates() {
  // The list is read once, so that the menu's command numbers keep meaning the entries they were made for. Only
  // another install folder reads it again.
  static std::string loadedFrom;
  static std::vector<TemplateEntry> entries;
  const std::string folder = TemplatesFolder();
  if (folder == loadedFrom) return entries;
  loadedFrom = folder;
  entries.clear();
  if (const std::optional<std::string> list = ReadFromDisk(folder + "templates.krt")) {
    for (CodeTemplate& entry : ParseTemplateList(*list)) {
      entries.push_back({std::move(entry.title), std::move(entry.fileName)});
    }
  }
  return entries;
}

void RecordMacroStep(HWND sender, const SCNotification& notification) {
  MacroState& macro = Macro();
  if (!macro.recording || sender != macro.view || State().editingWhileTyping || macro.commandRuns) return;
  MacroStep step{static_cast<int>(notification.message), static_cast<long>(notification.wParam), std::nullopt};
  if (const auto* text = reinterpret_cast<const char*>(notification.lParam); text && *text) step.text = text;
  macro.steps.push_back(FormatMacroStep(step));
}

std::span<const EngineCommand> CodeToolCommands() { return kCodeTools; }

void RunAsMacroStep(const EngineCommand& command) {
  MacroState& macro = Macro();
  const bool isStep = macro.recording && ActiveView().window() == macro.view &&
                      std::ranges::find(kCommandSteps, command.id) != std::end(kCommandSteps);
  if (!isStep) {
    command.run();
    return;
  }
  macro.steps.push_back(FormatMacroStep({kCommandStep, Id(command.id), std::nullopt}));
  macro.commandRuns = true;
  command.run();
  macro.commandRuns = false;
}

bool RunTemplateCommand(int id) {
  if (!kTemplateCommands.Holds(id)) return false;
  InsertTemplate(id - kTemplateCommands.first);
  return true;
}

}  // namespace quade::engine
