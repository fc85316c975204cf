// Reading export tables: of small images made here, of DLLs we did not write (checked against objdump), and of
// images that lie about their sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>

#include "base/file.h"
#include "tools/expscan/export_table.h"

namespace expscan {
namespace {

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A DLL image with one section that holds nothing but the export directory and its tables.
class ImageBuilder {
 public:
  struct Export {
    uint32_t address;  // 0 for an empty slot; kForward for a forwarder
    std::string forwarder;
  };
  static constexpr uint32_t kForward = 1;

  std::string Build(const std::string& dllName, uint32_t base, const std::vector<Export>& slots,
                    const std::vector<std::pair<std::string, uint16_t>>& names, uint16_t characteristics = 0x2102) {
    // The section holds the directory, its tables and every text, and is never smaller than 0x200 bytes.
    size_t needed = 40 + dllName.size() + 1 + 4 * slots.size() + 6 * names.size();
    for (const Export& slot : slots) needed += slot.forwarder.size() + 1;
    for (const auto& name : names) needed += name.first.size() + 1;
    const auto room = static_cast<uint32_t>(std::max<size_t>(0x200, (needed + 0x1FF) & ~size_t{0x1FF}));
    image_.assign(kSectionFile + room, '\0');
    Put32(0x3C, 0x40);
    Put32(0x40, 0x00004550);
    Put16(0x44, 0x14C);
    Put16(0x46, 1);                // one section
    Put16(0x54, 224);              // optional header size
    Put16(0x56, characteristics);  // DLL
    Put16(0x58, 0x10B);            // PE32
    Put32(0x58 + 92, 16);          // data directories
    const uint32_t section = 0x58 + 224;
    std::memcpy(&image_[section], ".edata", 6);
    Put32(section + 8, room);  // virtual size
    Put32(section + 12, kSectionAddress);
    Put32(section + 16, room);
    Put32(section + 20, kSectionFile);

    // Directory at the section's start, then the tables, then the texts.
    uint32_t cursor = 40;
    const uint32_t functions = cursor;
    cursor += 4 * slots.size();
    const uint32_t nameTable = cursor;
    cursor += 4 * names.size();
    const uint32_t ordinals = cursor;
    cursor += 2 * names.size();
    const auto text = [&](const std::string& value) {
      const uint32_t at = cursor;
      std::memcpy(&image_[kSectionFile + at], value.c_str(), value.size() + 1);
      cursor += value.size() + 1;
      return kSectionAddress + at;
    };
    Put32(kSectionFile + 12, text(dllName));
    Put32(kSectionFile + 16, base);
    Put32(kSectionFile + 20, slots.size());
    Put32(kSectionFile + 24, names.size());
    Put32(kSectionFile + 28, kSectionAddress + functions);
    Put32(kSectionFile + 32, kSectionAddress + nameTable);
    Put32(kSectionFile + 36, kSectionAddress + ordinals);
    for (size_t index = 0; index < slots.size(); ++index) {
      const uint32_t address = slots[index].address == kForward ? text(slots[index].forwarder) : slots[index].address;
      Put32(kSectionFile + functions + 4 * index, address);
    }
    for (size_t index = 0; index < names.size(); ++index) {
      Put32(kSectionFile + nameTable + 4 * index, text(names[index].first));
      Put16(kSectionFile + ordinals + 2 * index, names[index].second);
    }
    Put32(0x58 + 96, kSectionAddress);  // export directory
    Put32(0x58 + 100, cursor);
    return image_;
  }

 private:
  static constexpr uint32_t kSectionAddress = 0x1000;
  static constexpr uint32_t kSectionFile = 0x200;

  void Put32(size_t at, uint32_t value) { std::memcpy(&image_[at], &value, 4); }
  void Put16(size_t at, uint16_t value) { std::memcpy(&image_[at], &value, 2); }

  std::string image_;
};

TEST(Expscan, WritesNamesOrdinalsAndForwarders) {
  ImageBuilder builder;
  const std::string image = builder.Build("demo.dll", 10,
                                          {{0, ""},
                                           {0x1111, ""},
                                           {ImageBuilder::kForward, "NTDLL.RtlZeroMemory"},
                                           {0x2222, ""},
                                           {0x3333, ""},
                                           {ImageBuilder::kForward, "KRNL386.EXE16.VxDCall0"}},
                                          {{"Foo", 1}, {"Zero", 2}, {"Bar", 3}});
  const Scan scan = ReadExportTable(BytesOf(image));
  ASSERT_FALSE(scan.fault);
  // The empty first slot is left out, so the list starts at ordinal 11; the last two slots have no name, and a line
  // " = KRNL386..." would make the whole file unreadable for the librarian.
  EXPECT_EQ(DefinitionText(scan.table),
            "LIBRARY demo.dll\r\n\r\nEXPORTS\r\n"
            "\tFoo @11\r\n\tZero = NTDLL.RtlZeroMemory @12\r\n\tBar @13\r\n\t @14\r\n\t @15\r\n");
  EXPECT_EQ(scan.table.entries.back().forwarder, "KRNL386.EXE16.VxDCall0");
  EXPECT_TRUE(scan.table.notes.empty());
}

TEST(Expscan, ReportsANameWithoutItsSlotAndKeepsTheRest) {
  ImageBuilder builder;
  const Scan scan = ReadExportTable(BytesOf(builder.Build("x.dll", 1, {{0x1111, ""}}, {{"Ghost", 5}, {"Real", 0}})));
  ASSERT_FALSE(scan.fault);
  EXPECT_EQ(scan.table.notes, std::vector<std::string>{"ord 6 (Ghost): not found in funcs[]"});
  ASSERT_EQ(scan.table.entries.size(), 1u);
  EXPECT_EQ(scan.table.entries[0].name, "Real");
}

// Names come in any order: each finds the entry of its own ordinal in a table of thousands.
TEST(Expscan, GivesEachNameToTheEntryOfItsOrdinal) {
  constexpr uint16_t kCount = 20000;
  std::vector<ImageBuilder::Export> slots(kCount, {0x1111, ""});
  std::vector<std::pair<std::string, uint16_t>> names;
  for (uint16_t index = 0; index < kCount; ++index)
    names.emplace_back("F" + std::to_string(index), static_cast<uint16_t>(kCount - 1 - index));
  ImageBuilder builder;
  const Scan scan = ReadExportTable(BytesOf(builder.Build("many.dll", 1, slots, names)));
  ASSERT_FALSE(scan.fault);
  ASSERT_EQ(scan.table.entries.size(), kCount);
  EXPECT_TRUE(scan.table.notes.empty());
  for (uint16_t slot = 0; slot < kCount; ++slot) {
    ASSERT_EQ(scan.table.entries[slot].ordinal, slot + 1);
    ASSERT_EQ(scan.table.entries[slot].name, "F" + std::to_string(kCount - 1 - slot));
  }
}

TEST(Expscan, RefusesWhatIsNoDllWithExports) {
  ImageBuilder builder;
  EXPECT_EQ(ReadExportTable(BytesOf(builder.Build("x.dll", 1, {}, {}, 0x0102))).fault, Fault::NotDll);
  std::string noExports = builder.Build("x.dll", 1, {}, {});
  std::memset(&noExports[0x58 + 96], 0, 8);
  EXPECT_EQ(ReadExportTable(BytesOf(noExports)).fault, Fault::NoSection);
  EXPECT_EQ(ReadExportTable(BytesOf(std::string(0x200, 'M'))).fault, Fault::Corrupt);
  std::string notPe = builder.Build("x.dll", 1, {}, {});
  notPe[0x41] = 'X';
  EXPECT_EQ(ReadExportTable(BytesOf(notPe)).fault, Fault::NotPe);
  EXPECT_EQ(FaultMessage(Fault::NoSection, "a.dll"), "'a.dll': no section contains the export table?!?");
}

// Every cut and every lie about a size or an offset ends in a fault, never in a read outside the image.
TEST(Expscan, RefusesTruncatedAndCorruptImages) {
  ImageBuilder builder;
  const std::string good = builder.Build("demo.dll", 1, {{0x1111, ""}, {0x2222, ""}}, {{"Foo", 0}, {"Bar", 1}});
  ASSERT_FALSE(ReadExportTable(BytesOf(good)).fault);
  for (size_t length : {size_t{0}, size_t{0x3E}, size_t{0x42}, size_t{0x60}, size_t{0x150}, size_t{0x210},
                        size_t{0x230}, size_t{0x23A}}) {
    EXPECT_TRUE(ReadExportTable(BytesOf(good.substr(0, length))).fault) << "cut at " << length;
  }
  const struct {
    size_t offset;
    uint32_t value;
  } lies[] = {{0x3C, 0xFFFFFFF0},       {0x46, 0xFFFF},           {0x54, 0xFFFF},
              {0x58 + 92, 0},           {0x200 + 12, 0x7FFFFFFF}, {0x200 + 20, 0x7FFFFFFF},
              {0x200 + 24, 0x40000000}, {0x200 + 28, 0xFFFFFFFC}, {0x200 + 36, 0x1FFF}};
  for (const auto& [offset, value] : lies) {
    std::string bad = good;
    std::memcpy(&bad[offset], &value, 4);
    const Scan scan = ReadExportTable(BytesOf(bad));
    EXPECT_TRUE(scan.fault) << "offset " << offset;
  }
}

// Names that all point at one long text would add up to far more than the image holds.
TEST(Expscan, RefusesNamesThatShareOneText) {
  constexpr uint16_t kCount = 64;
  const std::vector<ImageBuilder::Export> slots(kCount, {0x1111, ""});
  std::vector<std::pair<std::string, uint16_t>> names;
  for (uint16_t index = 0; index < kCount; ++index) names.emplace_back(std::string(index == 0 ? 900 : 1, 'N'), index);
  ImageBuilder builder;
  std::string image = builder.Build("x.dll", 1, slots, names);
  ASSERT_FALSE(ReadExportTable(BytesOf(image)).fault);
  // Every entry of the name table takes the first name's address.
  const uint32_t nameTable = 0x200 + 40 + 4 * kCount;
  for (uint16_t index = 1; index < kCount; ++index) std::memcpy(&image[nameTable + 4 * index], &image[nameTable], 4);
  EXPECT_EQ(ReadExportTable(BytesOf(image)).fault, Fault::Corrupt);
}

TEST(Expscan, NamesTheFileAfterTheDll) {
  const struct {
    const char *path, *expected;
  } cases[] = {{R"(C:\sdk\my.lib.dll)", "my.lib.def"}, {"kernel32.dll", "kernel32.def"}, {"noext", "noext.def"},
               {"../build/mine.dll", "mine.def"},      {R"(C:/sdk\x.y/z.dll)", "z.def"}, {"D:lib.dll", "lib.def"},
               {"./odd.dir/plain", "plain.def"}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(DefinitionFileName(path), expected) << path;
}

// What objdump says of an image's exports: ordinal to forwarder (empty for none) and name.
struct Listed {
  std::map<uint16_t, std::string> forwarders;
  std::map<uint16_t, std::string> names;
};

std::optional<Listed> ObjdumpExports(const std::string& path) {
  FILE* pipe = popen((std::string(KOVA_OBJDUMP) + " -p '" + path + "'").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char block[4096];
  for (size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, got);
  pclose(pipe);
  Listed listed;
  std::istringstream lines(output);
  enum { Other, Addresses, Names } part = Other;
  unsigned base = 0;
  for (std::string line; std::getline(lines, line);) {
    if (sscanf(line.c_str(), "Export Address Table -- Ordinal Base %u", &base) == 1) {
      part = Addresses;
    } else if (line.starts_with("[Ordinal/Name Pointer] Table")) {
      part = Names;
    } else if (line.empty() || line[0] != '\t') {
      part = Other;
    } else if (part == Addresses) {
      unsigned index, ordinal;
      if (sscanf(line.c_str(), "\t[%u] +base[%u]", &index, &ordinal) != 2) continue;
      const size_t arrow = line.find("Forwarder RVA -- ");
      listed.forwarders[ordinal] = arrow == std::string::npos ? "" : line.substr(arrow + 17);
    } else if (part == Names) {
      unsigned index;
      char name[512];
      if (sscanf(line.c_str(), "\t[%u] %511s", &index, name) == 2) listed.names[index + base] = name;
    }
  }
  return listed;
}

TEST(Expscan, AgreesWithObjdumpOnDllsWeDidNotWrite) {
  if (std::string(KOVA_OBJDUMP).empty()) GTEST_SKIP() << "no objdump for 32-bit Windows images";
  for (const char* dll : {"kernel32.dll", "user32.dll", "msvcrt.dll", "comctl32.dll"}) {
    const std::string path = std::string(KOVA_FOREIGN_DLLS) + "/" + dll;
    const std::optional<std::string> image = base::ReadWholeFile(path);
    ASSERT_TRUE(image) << path;
    const std::optional<Listed> listed = ObjdumpExports(path);
    ASSERT_TRUE(listed && !listed->forwarders.empty()) << path;
    const Scan scan = ReadExportTable(BytesOf(*image));
    ASSERT_FALSE(scan.fault) << path;
    ASSERT_EQ(scan.table.entries.size(), listed->forwarders.size()) << path;
    for (const ExportEntry& entry : scan.table.entries) {
      ASSERT_TRUE(listed->forwarders.contains(entry.ordinal)) << dll << " @" << entry.ordinal;
      EXPECT_EQ(entry.forwarder, listed->forwarders.at(entry.ordinal)) << dll << " @" << entry.ordinal;
      const auto name = listed->names.find(entry.ordinal);
      EXPECT_EQ(entry.name, name == listed->names.end() ? "" : name->second) << dll << " @" << entry.ordinal;
    }
  }
}

}  // namespace
}  // namespace expscan
