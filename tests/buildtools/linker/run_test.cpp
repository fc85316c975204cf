// The installed linker programs under Windows: a DLL and a program from hand-made objects, linked and run. The
// program finds kernel32 through the system folder, since no import library of it is shipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/path.h"
#include "buildtools/object/coff.h"
#include "tests/harness/scratch.h"

namespace {

using object::RelocationKind;

constexpr uint32_t CodeFlags = object::flags::CodeSection;
constexpr uint32_t DataFlags = object::flags::WritableData;

object::Section MakeSection(const char* name, uint32_t flags, std::vector<uint8_t> bytes) {
  object::Section section;
  section.name = name;
  section.characteristics = flags;
  section.alignment = 4;
  section.data = std::move(bytes);
  return section;
}

// Twice(n) = n + n + bias, where bias is zero and reached by its absolute address, which the loader relocates.
std::string LibraryObject() {
  object::Object coff;
  object::Section code =
      MakeSection(".text", CodeFlags, {0xB8, 1,    0,    0,    0,    0xC2, 12,   0,                 // mov eax,1; ret 12
                                       0x8B, 0x44, 0x24, 0x04, 0x01, 0xC0, 0x03, 0x05, 0, 0, 0, 0,  // add eax,[bias]
                                       0xC2, 4,    0});
  code.relocations.push_back({16, 2, RelocationKind::Absolute32});
  coff.AddSection(std::move(code));
  coff.AddSection(MakeSection(".data", DataFlags, {0, 0, 0, 0}));
  coff.AddSymbol({"_DllMain@12", 0, 1});
  coff.AddSymbol({"_Twice@4", 8, 1});
  coff.AddSymbol({"bias", 0, 2, 0, object::StorageClass::Static});
  return object::WriteObject(coff);
}

// Prints a line through kernel32 and exits with Twice(21).
std::string ProgramObject() {
  object::Object coff;
  object::Section code = MakeSection(".text", CodeFlags, {0x6A, 0xF5, 0xE8, 0, 0, 0, 0,  // push -11; call GetStdHandle
                                                          0x6A, 0,    0x68, 8, 0, 0, 0,  // push 0; push written
                                                          0x6A, 8,    0x68, 0, 0, 0, 0,  // push 8; push message
                                                          0x50, 0xE8, 0,    0, 0, 0,     // push eax; call WriteFile
                                                          0x6A, 21,   0xE8, 0, 0, 0, 0,  // push 21; call Twice
                                                          0x50, 0xE8, 0,    0, 0, 0});   // push eax; call ExitProcess
  const std::string message = "linked\r\n";
  std::vector<uint8_t> data(message.begin(), message.end());
  data.resize(12, 0);
  coff.AddSection(std::move(code));
  coff.AddSection(MakeSection(".data", DataFlags, std::move(data)));
  coff.AddSymbol({"_main", 0, 1});
  uint32_t section = coff.AddSymbol({".data", 0, 2, 0, object::StorageClass::Static});
  uint32_t handle = coff.AddSymbol({"_GetStdHandle@4"});
  uint32_t write = coff.AddSymbol({"_WriteFile@20"});
  uint32_t twice = coff.AddSymbol({"_Twice@4"});
  uint32_t exit = coff.AddSymbol({"_ExitProcess@4"});
  auto& relocations = coff.sections[0].relocations;
  relocations = {{3, handle, RelocationKind::Relative32},   {10, section, RelocationKind::Absolute32},
                 {17, section, RelocationKind::Absolute32}, {23, write, RelocationKind::Relative32},
                 {30, twice, RelocationKind::Relative32},   {36, exit, RelocationKind::Relative32}};
  return object::WriteObject(coff);
}

class Run : public testing::Test {
 protected:
  void SetUp() override {
    scratch.Write("twice.obj", LibraryObject());
    scratch.Write("prog.obj", ProgramObject());
    scratch.Write("twice.def", "VERSION  0.0000\nEXPORTS\nTwice\n");
  }
  test::Scratch scratch;
};

TEST_F(Run, ProgramCallsADllThroughItsImportLibrary) {
  test::Outcome dll = scratch.Run("link.exe /dll /out:twice.dll /def:twice.def twice.obj");
  ASSERT_EQ(dll.exitCode, 0u) << dll.output;
  EXPECT_TRUE(scratch.Has("twice.lib"));
  test::Outcome linked = scratch.Run("link.exe /subsystem:console /out:prog.exe prog.obj twice.lib kernel32.lib");
  ASSERT_EQ(linked.exitCode, 0u) << linked.output;
  test::Outcome ran = scratch.Run("prog.exe");
  EXPECT_EQ(ran.output, "linked\r\n");
  EXPECT_EQ(ran.exitCode, 42u);
}

TEST_F(Run, GoLinkTakesTheDllsThemselves) {
  ASSERT_EQ(scratch.Run("GoLink.exe /dll /fo twice.dll twice.obj /EXPORT Twice").exitCode, 0u);
  test::Outcome linked = scratch.Run("GoLink.exe /console /fo prog.exe prog.obj twice.dll kernel32.dll");
  ASSERT_EQ(linked.exitCode, 0u) << linked.output;
  EXPECT_EQ(scratch.Run("prog.exe").exitCode, 42u);
}

TEST_F(Run, StartedAsLibItArchivesAndPassesItsExitCode) {
  // A copy under the name that the static-library batch file calls.
  std::filesystem::copy_file(test::InstallPath("bin\\link.exe"), scratch.Path("lib.exe"));
  test::Outcome archived = scratch.Run("lib.exe /out:both.lib *.obj");
  EXPECT_EQ(archived.exitCode, 0u) << archived.output;
  EXPECT_TRUE(scratch.Has("both.lib"));
  EXPECT_EQ(scratch.Run("lib.exe /out:none.lib missing.obj").exitCode, 1104u);
  EXPECT_FALSE(scratch.Has("none.lib"));

  test::Outcome undefined = scratch.Run("link.exe /subsystem:console /out:prog.exe prog.obj");
  EXPECT_EQ(undefined.exitCode, 1u);
  EXPECT_NE(undefined.output.find("undefined symbol _Twice@4"), std::string::npos) << undefined.output;
  EXPECT_FALSE(scratch.Has("prog.exe"));
}

}  // namespace
