// Finding and reading the inputs of a link.
//
// An input not found as given is looked for in the search folders. A missing "NAME.lib" falls back to "NAME.dll",
// whose export table serves as well, so that no import libraries of the system's own DLLs need shipping.

#include <algorithm>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "buildtools/linker/session.h"

namespace linker {

namespace {

std::optional<std::string> Search(const Session& session, const std::string& path) {
  if (base::IsFile(path)) return path;
  if (base::IsRooted(path)) return std::nullopt;
  for (const std::string& folder : session.options.searchFolders) {
    std::string candidate = base::JoinPath(folder, path);
    if (base::IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

bool LooksLikeResources(std::string_view bytes) {
  static constexpr unsigned char empty[] = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
  return bytes.size() >= 32 && std::equal(std::begin(empty), std::end(empty), bytes.begin(),
                                          [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

void LoadArchive(Session& session, const std::string& path, std::string bytes) {
  object::ArchiveResult read = object::ReadArchive(std::move(bytes));
  if (!read.archive) {
    session.errors.push_back(path + ": " + read.error);
    return;
  }
  Library library;
  library.path = path;
  library.archive = std::move(*read.archive);
  library.objectImports = object::ReadObjectImports(library.archive);
  library.index.reserve(library.archive.index.size());
  for (const auto& [symbol, member] : library.archive.index)
    library.index.emplace_back(session.names.Intern(symbol), member);
  std::sort(library.index.begin(), library.index.end());
  library.pulled.assign(library.archive.members.size(), false);
  session.libraries.push_back(std::move(library));
}

void LoadDll(Session& session, const std::string& path, std::string_view bytes) {
  object::ImageExportsResult read = object::ReadImageExports(bytes);
  if (!read.exports) {
    session.errors.push_back(path + ": " + read.error);
    return;
  }
  DllInput dll;
  dll.dll = std::string(base::FileNameOf(path));
  for (object::ImageExport& entry : read.exports->exports)
    if (!entry.name.empty()) dll.byName.emplace(entry.name, std::move(entry));
  session.dlls.push_back(std::move(dll));
}

}  // namespace

void LoadInputs(Session& session) {
  for (const std::string& input : session.options.inputs) {
    std::optional<std::string> path = Search(session, input);
    if (!path && base::EndsWithIgnoringCase(input, ".lib")) path = Search(session, base::WithExtension(input, ".dll"));
    if (!path) {
      session.errors.push_back("cannot open input file " + input);
      session.cannotOpen = true;
      continue;
    }
    std::optional<std::string> bytes = base::ReadWholeFile(*path);
    if (!bytes) {
      session.errors.push_back("cannot read " + *path);
      session.cannotOpen = true;
      continue;
    }
    if (object::LooksLikeArchive(*bytes)) {
      LoadArchive(session, *path, std::move(*bytes));
    } else if (LooksLikeResources(*bytes)) {
      session.resourceFiles.push_back(std::move(*bytes));
    } else if (bytes->size() >= 2 && bytes->substr(0, 2) == "MZ") {
      LoadDll(session, *path, *bytes);
    } else if (object::LooksLikeObject(*bytes)) {
      object::ReadResult read = object::ReadObject(*bytes);
      if (!read.object) {
        session.errors.push_back(*path + ": " + read.error);
        continue;
      }
      session.AddModule({*path, -1, std::move(*read.object), {}});
    } else {
      session.errors.push_back(*path + ": neither an object, an archive, a DLL nor a resource file");
    }
  }
}

}  // namespace linker
