// See path_string.h.
//
// A name starts at its first character that is not a blank, a control character or one of " < > |, and ends before
// the next control character or " < > |. A "$NAME" reference runs to the next "\" or "$"; "$(NAME)" is bracketed.
// A ".." step removes the real name before it, never a drive, a share root or another ".." step, and a leading "\\"
// (a share, or a device such as \\.\COM1) keeps its two backslashes.

#include "runtime/files/path_string.h"

#include <algorithm>
#include <vector>

namespace kvr {
namespace {

bool EndsName(char c) { return static_cast<unsigned char>(c) < 32 || c == '"' || c == '<' || c == '>' || c == '|'; }
bool IsSkipped(char c) { return EndsName(c) || c == ' '; }

std::string Cut(std::string_view path) {
  while (!path.empty() && IsSkipped(path.front())) path.remove_prefix(1);
  path = path.substr(0, std::ranges::find_if(path, EndsName) - path.begin());
  while (!path.empty() && IsSkipped(path.back())) path.remove_suffix(1);
  std::string cut(path);
  std::ranges::replace(cut, '/', '\\');
  return cut;
}

std::string ExpandVariables(std::string path, const VariableLookup& lookup) {
  size_t position = 0;
  while ((position = path.find('$', position)) != path.npos) {
    size_t nameStart = position + 1;
    size_t referenceEnd;
    std::string_view name;
    if (path.compare(nameStart, 1, "(") == 0) {
      const size_t close = path.find(')', nameStart);
      if (close == path.npos) break;
      name = std::string_view(path).substr(nameStart + 1, close - nameStart - 1);
      referenceEnd = close + 1;
    } else {
      referenceEnd = std::min(path.find_first_of("\\$", nameStart), path.size());
      name = std::string_view(path).substr(nameStart, referenceEnd - nameStart);
    }
    const std::string value = name.empty() ? std::string() : lookup(name);
    if (value.empty()) {
      position = referenceEnd;
      continue;
    }
    path.replace(position, referenceEnd - position, value);
    position += value.size();
  }
  return path;
}

// The part that no ".." may remove: a drive ("C:" and its backslash), a share root ("\\server\share\") or the
// leading "\\" of a device name, or a single leading backslash.
size_t RootLength(std::string_view path) {
  if (path.starts_with("\\\\")) {
    if (path.starts_with("\\\\.\\") || path.starts_with("\\\\?\\")) return 4;
    size_t end = path.find('\\', 2);
    if (end != path.npos) end = path.find('\\', end + 1);
    return end == path.npos ? path.size() : end + 1;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() > 2 && path[2] == '\\' ? 3 : 2;
  return path.starts_with('\\') ? 1 : 0;
}

std::string TakeSteps(std::string_view path) {
  const size_t rootLength = RootLength(path);
  std::string result(path.substr(0, rootLength));
  std::vector<std::string_view> steps;
  std::string_view rest = path.substr(rootLength);
  bool trailing = false;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\\'), rest.size());
    const std::string_view step = rest.substr(0, end);
    trailing = end < rest.size();
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (step.empty() || step == ".") continue;
    if (step == ".." && !steps.empty() && steps.back() != "..") {
      steps.pop_back();
    } else if (step == ".." && rootLength > 0) {
      // Above a root there is nothing to go to.
    } else {
      steps.push_back(step);
    }
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) result += '\\';
    result += steps[i];
  }
  if (trailing && !steps.empty()) result += '\\';
  // Steps that cancel out leave the current folder.
  return result.empty() && !path.empty() ? std::string(".") : result;
}

}  // namespace

std::string NormalPath(std::string_view path, const VariableLookup& lookup) {
  return TakeSteps(ExpandVariables(Cut(path), lookup));
}

}  // namespace kvr
