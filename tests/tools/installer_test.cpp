// The environment installer, run twice on a registry of its own.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/handle.h"
#include "tests/harness/scratch.h"

namespace {

struct Stored {
  DWORD type;
  std::string data;
};

std::optional<Stored> Read(const char* name) {
  HKEY opened;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Environment", 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
  const base::RegistryKey key(opened);
  char data[4096];
  DWORD size = sizeof data;
  DWORD type;
  if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return Stored{type, std::string(data, size > 0 ? size - 1 : 0)};
}

void Write(const char* name, const std::optional<Stored>& value) {
  HKEY created;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Environment", 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr),
            ERROR_SUCCESS);
  const base::RegistryKey key(created);
  if (!value) {
    RegDeleteValueA(key.get(), name);
    return;
  }
  RegSetValueExA(key.get(), name, 0, value->type, reinterpret_cast<const BYTE*>(value->data.c_str()),
                 static_cast<DWORD>(value->data.size()) + 1);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(Installer, WritesEachValueOnceAndKeepsWhatPathHeld) {
  const char* names[] = {"KVRDIR", "PATH", "LIB", "INCLUDE", "M4PATH"};
  std::optional<Stored> saved[std::size(names)];
  for (size_t index = 0; index < std::size(names); ++index) saved[index] = Read(names[index]);

  const std::string install = test::InstallPath("");
  Write("KVRDIR", Stored{REG_SZ, R"(C:\elsewhere)"});
  Write("PATH", Stored{REG_SZ, R"(C:\tools)"});
  Write("LIB", Stored{REG_SZ, ""});
  Write("INCLUDE", std::nullopt);
  Write("M4PATH", std::nullopt);

  const test::Scratch scratch;
  const std::string program = '"' + install + R"(\bin\kova_set_env_vars.exe")";
  const test::Outcome first = scratch.Run(program);
  EXPECT_EQ(first.exitCode, 0u) << first.output;
  for (const char* line : {"KVRDIR set  : ", "PATH set    : ", "LIB set     : ", "INCLUDE set : ", "M4PATH set  : "})
    EXPECT_EQ(Count(first.output, line), 1u) << line << "\n" << first.output;

  char shortInstall[MAX_PATH];
  const DWORD length = GetShortPathNameA(install.c_str(), shortInstall, sizeof shortInstall);
  const std::string kvrdir = length ? std::string(shortInstall, length) : install;
  const struct {
    const char* name;
    DWORD type;
    std::string data;
  } expected[] = {
      {"KVRDIR", REG_EXPAND_SZ, kvrdir},
      {"PATH", REG_SZ, install + R"(\bin\;C:\tools)"},
      {"LIB", REG_SZ, install + R"(\lib)"},
      {"INCLUDE", REG_EXPAND_SZ, install + R"(\include)"},
      {"M4PATH", REG_EXPAND_SZ, install + R"(\include)"},
  };
  const auto check = [&](const char* when) {
    for (const auto& [name, type, data] : expected) {
      const std::optional<Stored> stored = Read(name);
      ASSERT_TRUE(stored) << name << " " << when;
      EXPECT_EQ(stored->data, data) << name << " " << when;
      EXPECT_EQ(stored->type, type) << name << " " << when;
    }
  };
  check("after the first run");

  const test::Outcome second = scratch.Run(program);
  EXPECT_EQ(second.exitCode, 0u) << second.output;
  EXPECT_EQ(Count(second.output, " set "), 0u) << second.output;
  check("after the second run");

  for (size_t index = 0; index < std::size(names); ++index) Write(names[index], saved[index]);
}

// Away from an install's bin folder there is no install to record; the window still waits until that was read.
TEST(Installer, ChangesNothingOutsideABinFolder) {
  const test::Scratch scratch;
  ASSERT_TRUE(CreateDirectoryA(scratch.Path("tools").c_str(), nullptr));
  const std::string copy = scratch.Path(R"(tools\kova_set_env_vars.exe)");
  ASSERT_TRUE(CopyFileA(test::InstallPath(R"(bin\kova_set_env_vars.exe)").c_str(), copy.c_str(), FALSE));
  const std::optional<Stored> before = Read("KVRDIR");
  const test::Outcome outcome = scratch.Run('"' + copy + '"');
  EXPECT_EQ(outcome.exitCode, 1u);
  EXPECT_NE(outcome.output.find("nothing was changed"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Press Enter to continue."), std::string::npos) << outcome.output;
  const std::optional<Stored> after = Read("KVRDIR");
  ASSERT_EQ(after.has_value(), before.has_value());
  if (before) {
    EXPECT_EQ(after->data, before->data);
  }
}

}  // namespace
