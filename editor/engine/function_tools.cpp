// New, Delete, Clone and Import Function: the function edits of the text tools, with their forms and checks.
// Each insertion and removal is an edit of its own, so each command takes two undo steps.

#include <algorithm>
#include <optional>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "editor/engine/state.h"
#include "editor/text/function_edits.h"
#include "editor/text/functions.h"
#include "editor/text/source_line.h"

namespace quade::engine {
namespace {

// Creates, removes, copies and imports whole functions in the active view. The four commands start
// from the active view and do nothing without one. New, Clone and Import ask by a form, refuse a
// name that the document already has, and hand the finished text to Insert, which places it, moves
// the caret and refreshes the function list. Delete goes straight from the bounds at the caret to
// the removing edits. The form choices live in one shared HeaderFlags, so the next form opens as
// the last one was left.
constexpr char kHeaderLabel[] = "Include function name header";

// Whether each form shows its header box ticked; kept for as long as the editor runs.
struct HeaderFlags {
  // Import also remembers its last path, which fills the file field of the next form.
  bool newFunction = false, clone = false, import = false;
  std::string importPath;
};
// The flags are handed out by reference, so AskName can write the tick straight back into them.
HeaderFlags& Headers() {
  static HeaderFlags flags;
  return flags;
}

// The edits run in the order given, with their positions used as they stand. Each edit must
// therefore be stated for the document as the edits before it have left it, not for the text they
// were first worked out from.
void Apply(const View& view, const std::vector<TextEdit>& edits) {
  for (const TextEdit& edit : edits) {
    view.Call(SCI_SETTARGETRANGE, edit.begin, edit.end);
    view.Call(SCI_REPLACETARGET, edit.text.size(), edit.text);
  }
}

// A function of that name, in any case, already is in the document: the caret goes to it.
bool AlreadyExists(const View& view, std::string_view name, std::string_view caption) {
  const std::string text = view.Text();
  for (const OutlineEntry& entry : OutlineOf(text)) {
    // SUB entries are passed over, so a new function may share its name with a SUB.
    if (entry.isSub || !base::EqualsIgnoringCase(entry.name, name)) continue;
    Message(" Function name already exists.\t ", caption, MB_ICONINFORMATION);
    view.Call(SCI_GOTOLINE, entry.line);
    if (const HWND finder = State().host.functionFinder) {
      // The finder is searched for the spelling in the document, not the one just typed, and from
      // its start, as the -1 asks.
      const std::string exact(entry.name);
      SendMessageA(finder, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(exact.c_str()));
    }
    return true;
  }
  return false;
}

// The name as the user typed it, when it is a good and new one.
std::optional<std::string> CheckedName(const View& view, std::string_view entered, bool allowReturnType,
                                       std::string_view caption) {
  // The form of the name is judged before the search for a duplicate, so a malformed name gives
  // one message and never moves the caret.
  const auto [name, problem] = CheckFunctionName(entered, allowReturnType);
  if (!problem.empty()) {
    Message(problem, caption, MB_ICONINFORMATION);
    return std::nullopt;
  }
  if (AlreadyExists(view, name, caption)) return std::nullopt;
  return std::string(name);
}

void Insert(const View& view, const FunctionText& function, std::string_view name, bool withHeader) {
  const std::string text = view.Text();
  // The text is read afresh here, after the forms have closed, because the positions in the
  // insertion count from it. Without a header, a bare line break goes in its place.
  const FunctionInsertion insertion = PlaceFunction(text, function, withHeader ? FunctionHeader(name) : "\r\n");
  Apply(view, insertion.edits);
  // Going to the end first makes the view scroll back up to the caret, so the new function does
  // not end up at the bottom edge.
  view.Call(SCI_GOTOPOS, view.Length());
  view.Call(SCI_GOTOPOS, insertion.caret);
  UpdateFunctionList();
}

// The header flag goes both ways: it sets the box when the form opens and takes its state back
// afterwards, even when the user cancels. A name of blanks only counts as a cancel, without a
// message.
std::optional<std::string> AskName(std::string_view title, std::string_view label, bool& header) {
  FormRequest form{std::string(title), {{std::string(label), {}}}, kHeaderLabel, header};
  const bool accepted = RunForm(form);
  header = form.checked;
  const std::string name(base::Trim(form.fields[0].text));
  if (!accepted || name.empty()) return std::nullopt;
  return name;
}

void NewFunction() {
  const View view = ActiveView();
  if (!view) return;
  const auto entered = AskName("New Function", "Enter name of new function:", Headers().newFunction);
  if (!entered) return;
  const auto name = CheckedName(view, *entered, true, " New Function");
  if (!name) return;
  // The whole entry, with any return type, makes the function, while the checked name serves the
  // duplicate test and the header.
  Insert(view, EmptyFunction(*entered), *name, Headers().newFunction);
}

std::optional<FunctionBounds> FunctionAtCaret(const View& view, const std::string& text) {
  return FindFunctionBounds(text, view.Caret());
}

void DeleteFunction() {
  const View view = ActiveView();
  if (!view) return;
  const std::string text = view.Text();
  // Outside every function there are no bounds, and the command ends silently.
  const auto function = FunctionAtCaret(view, text);
  if (!function) return;
  Apply(view, RemoveFunction(text, *function));
  UpdateFunctionList();
}

void CloneFunction() {
  const View view = ActiveView();
  if (!view) return;
  const std::string text = view.Text();
  const auto function = FunctionAtCaret(view, text);
  if (!function) return;
  const auto entered = AskName("Clone Function", "Enter new name of function:", Headers().clone);
  if (!entered) return;
  const auto name = CheckedName(view, *entered, false, " Clone Function");
  if (!name) return;
  // The copy is cut from the text read before the form opened, since the bounds belong to that
  // text. Insert then reads the document again to place it.
  Insert(view, ClonedFunction(text, *function, *name), *name, Headers().clone);
}

// All checks come before Insert, so a refused import leaves the document as it was.
void ImportFunction() {
  constexpr std::string_view caption = " Import Function";
  const View view = ActiveView();
  if (!view) return;
  FormRequest form{
      "Import Function",
      {{"Enter name of function to import:", {}}, {"Enter full path and filename:", Headers().importPath, true}},
      kHeaderLabel,
      Headers().import};
  const bool accepted = RunForm(form);
  // The tick is kept even after a cancel, but the path only once both fields are filled.
  Headers().import = form.checked;
  if (!accepted) return;
  const std::string name(base::Trim(form.fields[0].text));
  const std::string path(base::Trim(form.fields[1].text));
  if (name.empty() || path.empty()) {
    Message(" Function or file name error!\t\t", caption, MB_ICONINFORMATION);
    return;
  }
  // The path is stored before it is tested, so a mistyped one is offered again for correction.
  Headers().importPath = path;
  if (!IsKovaSource(path)) {
    Message(" Not an Kova file extension.\t ", caption, MB_ICONINFORMATION);
    return;
  }
  if (AlreadyExists(view, name, caption)) return;
  const std::optional<std::string> source = base::ReadWholeFile(path);
  // A file that cannot be read gives no value, while one that is read but holds nothing gives an
  // empty string; each has its own message.
  if (!source) {
    Message(" Error loading file!\t ", caption, MB_ICONINFORMATION);
    return;
  }
  if (source->empty()) {
    Message(" Empty file!\t ", caption, MB_ICONINFORMATION);
    return;
  }
  const FunctionText function = ImportedFunction(*source, name);
  if (function.declaration.empty()) {
    Message(" Function declaration not found!\t ", caption, MB_ICONINFORMATION);
    return;
  }
  if (function.body.empty()) {
    Message(" Function body not found!\t ", caption, MB_ICONINFORMATION);
    return;
  }
  Insert(view, function, name, Headers().import);
}

}  // namespace

std::span<const EngineCommand> FunctionToolCommands() {
  // The table is static because the returned span only points at it.
  static constexpr EngineCommand kCommands[] = {{Command::NewFunction, NewFunction},
                                                {Command::DeleteFunction, DeleteFunction},
                                                {Command::CloneFunction, CloneFunction},
                                                {Command::ImportFunction, ImportFunction}};
  return kCommands;
}

}  // namespace quade::engine
