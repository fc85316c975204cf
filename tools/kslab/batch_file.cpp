// Writing the batch file. Every command that can fail is followed by a test of its error level.

#include "tools/kslab/batch_file.h"

#include "base/ascii.h"
#include "tools/kslab/listing_split.h"

namespace kslab {
namespace {

constexpr std::string_view kTest = "if errorlevel 1 goto error";

// Builds that copy ready-made objects of the run-time in with their own.
struct PrebuiltObjects {
  std::string_view library;
  std::string_view folder;
};
constexpr PrebuiltObjects kPrebuilt[] = {{"kst", R"(src\kbdll\lib\)"}, {"kma", R"(src\kma\)"}};

}  // namespace

std::string BatchQuoted(std::string_view path) { return '"' + base::ReplaceAll(path, "%", "%%") + '"'; }

std::string BatchFile(const BatchPlan& plan) {
  const std::string& folder = plan.staticFolder;
  std::string text = PaddedLine("@echo off");
  const auto assemble = [&](std::string_view stem) {
    text += PaddedLine("GoAsm /ni " + BatchQuoted(folder + std::string(stem) + ".asm"));
    text += PaddedLine(kTest);
  };
  assemble(plan.name + "_s");
  for (const std::string& stem : plan.pieceStems) assemble(stem);

  const std::string lower = base::ToLower(plan.name);
  for (const auto& [library, objects] : kPrebuilt) {
    if (lower == library)
      text += PaddedLine("copy " + BatchQuoted(plan.install + std::string(objects) + "*.obj") + " " +
                         BatchQuoted(folder + "*.obj"));
  }
  const std::string library = plan.name + "_s.lib";
  const std::string declarations = plan.name + "_s.dec";
  text += PaddedLine("lib.exe " + BatchQuoted("/out:" + folder + library) + " " + BatchQuoted(folder + "*.obj"));
  text += PaddedLine(kTest);
  text += PaddedLine("copy " + BatchQuoted(folder + library) + " " + BatchQuoted(plan.install + "lib\\" + library));
  text += PaddedLine(kTest);
  text += PaddedLine("copy " + BatchQuoted(folder + declarations) + " " +
                     BatchQuoted(plan.install + "include\\" + declarations));
  text += PaddedLine(kTest);
  for (const std::string_view line : {"echo Library completed.", "goto finished", ":error",
                                      "echo Error making Library.", "exit /b 1", ":finished", ":end"})
    text += PaddedLine(line);
  return text;
}

}  // namespace kslab
