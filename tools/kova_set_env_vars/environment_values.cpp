#include "tools/kova_set_env_vars/environment_values.h"

#include "base/ascii.h"
#include "base/path.h"

namespace environment {
namespace {

std::string_view WithoutFinalBackslash(std::string_view folder) {
  while (!folder.empty() && base::IsPathSeparator(folder.back())) folder.remove_suffix(1);
  return folder;
}

bool SameFolder(std::string_view a, std::string_view b) {
  return base::EqualsIgnoringCase(WithoutFinalBackslash(a), WithoutFinalBackslash(b));
}

}  // namespace

std::optional<InstallFolders> FoldersOf(std::string_view programPath) {
  const std::string_view program = base::FolderOf(programPath);
  // The bin folder is the program's own folder, so the install is the folder above it.
  const std::string_view parent = WithoutFinalBackslash(program);
  const std::string_view name = base::FileNameOf(parent);
  if (!base::EqualsIgnoringCase(name, "bin")) return std::nullopt;
  const std::string_view install = WithoutFinalBackslash(parent.substr(0, parent.size() - name.size()));
  if (install.empty() || !base::IsRooted(install)) return std::nullopt;
  const std::string root(install);
  return InstallFolders{std::string(program), root, root + "\\lib", root + "\\include"};
}

bool Holds(Rule rule, const Value& value, std::string_view folder) {
  if (!value.exists) return false;
  if (rule == Rule::Replace) return SameFolder(value.data, folder);
  std::string_view rest = value.data;
  while (true) {
    const size_t end = rest.find(';');
    if (SameFolder(rest.substr(0, end), folder)) return true;
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end + 1);
  }
}

std::optional<Value> WithFolder(Rule rule, const Value& value, std::string_view folder) {
  if (Holds(rule, value, folder)) return std::nullopt;
  if (rule == Rule::Replace || !value.exists) return Value{true, true, std::string(folder)};
  // An existing list keeps its type and everything it held.
  Value extended = value;
  extended.data = value.data.empty() ? std::string(folder) : std::string(folder) + ";" + value.data;
  return extended;
}

}  // namespace environment
