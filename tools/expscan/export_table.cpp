#include "tools/expscan/export_table.h"

#include <cstring>

namespace expscan {
namespace {

constexpr uint16_t kDllCharacteristic = 0x2000;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kExportDirectorySize = 40;

// Reads little-endian words out of the image, and remembers whether any read fell outside it.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> image) : image_(image) {}

  template <typename T>
  T At(uint64_t offset) {
    T value{};
    if (offset > image_.size() || image_.size() - offset < sizeof(T)) {
      outside_ = true;
      return value;
    }
    std::memcpy(&value, image_.data() + offset, sizeof(T));
    return value;
  }

  // The zero-terminated text at the offset; a text that runs to the end of the image is a fault. An image stores
  // each of its texts once, so texts that together are longer than the image can only come from pointers that
  // share one text, and would take memory and time without bound.
  std::string TextAt(uint64_t offset) {
    if (offset >= image_.size()) {
      outside_ = true;
      return {};
    }
    const auto* start = reinterpret_cast<const char*>(image_.data() + offset);
    const size_t room = image_.size() - offset;
    const size_t length = strnlen(start, room);
    if (length == room || length > textBudget_) {
      outside_ = true;
      return {};
    }
    textBudget_ -= length;
    return std::string(start, length);
  }

  bool outside() const { return outside_; }

 private:
  std::span<const uint8_t> image_;
  size_t textBudget_ = image_.size();
  bool outside_ = false;
};

struct Section {
  uint32_t address;
  uint32_t size;
  uint32_t fileOffset;
};

// Turns an address of the loaded image into an offset of the file, through the section that holds it.
class AddressMap {
 public:
  void Add(Section section) { sections_.push_back(section); }

  const Section* Holding(uint32_t address) const {
    for (const Section& section : sections_) {
      if (address >= section.address && address - section.address < section.size) return &section;
    }
    return nullptr;
  }

  // An offset past any image when no section holds the address, so that the read fails.
  uint64_t FileOffset(uint32_t address) const {
    const Section* section = Holding(address);
    return section ? uint64_t{section->fileOffset} + (address - section->address) : UINT64_MAX;
  }

 private:
  std::vector<Section> sections_;
};

}  // namespace

Scan ReadExportTable(std::span<const uint8_t> image) {
  Reader read(image);
  Scan scan;
  const auto fail = [&](Fault fault) {
    scan.fault = fault;
    scan.table = {};
    return scan;
  };

  const uint64_t headers = read.At<uint32_t>(0x3C);
  if (read.At<uint32_t>(headers) != 0x00004550) return fail(read.outside() ? Fault::Corrupt : Fault::NotPe);
  const uint16_t sectionCount = read.At<uint16_t>(headers + 6);
  const uint16_t optionalSize = read.At<uint16_t>(headers + 20);
  const uint16_t characteristics = read.At<uint16_t>(headers + 22);
  if (read.outside()) return fail(Fault::Corrupt);
  if (!(characteristics & kDllCharacteristic)) return fail(Fault::NotDll);

  const uint64_t optional = headers + 24;
  const uint16_t magic = read.At<uint16_t>(optional);
  if (magic != kPe32Magic && magic != kPe32PlusMagic) return fail(Fault::Corrupt);
  const uint64_t directories = optional + (magic == kPe32Magic ? 96 : 112);
  const uint32_t directoryCount = read.At<uint32_t>(directories - 4);
  if (read.outside()) return fail(Fault::Corrupt);
  if (directoryCount < 1) return fail(Fault::NoExportTable);
  const uint32_t exportAddress = read.At<uint32_t>(directories);
  const uint32_t exportSize = read.At<uint32_t>(directories + 4);

  AddressMap map;
  const uint64_t sectionTable = optional + optionalSize;
  for (uint16_t index = 0; index < sectionCount; ++index) {
    const uint64_t header = sectionTable + uint64_t{index} * kSectionHeaderSize;
    const uint32_t virtualSize = read.At<uint32_t>(header + 8);
    const uint32_t rawSize = read.At<uint32_t>(header + 16);
    map.Add({read.At<uint32_t>(header + 12), virtualSize ? virtualSize : rawSize, read.At<uint32_t>(header + 20)});
  }
  if (read.outside()) return fail(Fault::Corrupt);
  if (!map.Holding(exportAddress)) return fail(Fault::NoSection);

  const uint64_t directory = map.FileOffset(exportAddress);
  if (directory > image.size() || image.size() - directory < kExportDirectorySize) return fail(Fault::Corrupt);
  ExportTable& table = scan.table;
  table.dllName = read.TextAt(map.FileOffset(read.At<uint32_t>(directory + 12)));
  const uint32_t base = read.At<uint32_t>(directory + 16);
  const uint32_t functionCount = read.At<uint32_t>(directory + 20);
  const uint32_t nameCount = read.At<uint32_t>(directory + 24);
  const uint64_t functions = map.FileOffset(read.At<uint32_t>(directory + 28));
  const uint64_t names = map.FileOffset(read.At<uint32_t>(directory + 32));
  const uint64_t nameOrdinals = map.FileOffset(read.At<uint32_t>(directory + 36));
  // Each slot and each name takes at least four bytes, so larger counts cannot be true of this image.
  if (read.outside() || functionCount > image.size() / 4 || nameCount > image.size() / 4) return fail(Fault::Corrupt);

  // The first entry of each ordinal, so that finding a name's entry does not walk the whole table: an image can
  // hold tens of thousands of both.
  constexpr uint32_t kNoEntry = UINT32_MAX;
  std::vector<uint32_t> entryOf(size_t{UINT16_MAX} + 1, kNoEntry);
  for (uint32_t slot = 0; slot < functionCount; ++slot) {
    const uint32_t address = read.At<uint32_t>(functions + uint64_t{slot} * 4);
    if (read.outside()) return fail(Fault::Corrupt);
    if (address == 0) continue;
    ExportEntry entry;
    entry.ordinal = static_cast<uint16_t>(base + slot);
    if (address >= exportAddress && address - exportAddress < exportSize)
      entry.forwarder = read.TextAt(map.FileOffset(address));
    if (entryOf[entry.ordinal] == kNoEntry) entryOf[entry.ordinal] = static_cast<uint32_t>(table.entries.size());
    table.entries.push_back(std::move(entry));
  }
  for (uint32_t index = 0; index < nameCount; ++index) {
    const uint32_t ordinal = base + read.At<uint16_t>(nameOrdinals + uint64_t{index} * 2);
    std::string name = read.TextAt(map.FileOffset(read.At<uint32_t>(names + uint64_t{index} * 4)));
    if (read.outside()) return fail(Fault::Corrupt);
    const uint32_t owner = entryOf[static_cast<uint16_t>(ordinal)];
    if (owner != kNoEntry) {
      table.entries[owner].name = std::move(name);
    } else {
      table.notes.push_back("ord " + std::to_string(ordinal) + " (" + name + "): not found in funcs[]");
    }
  }
  return scan;
}

std::string FaultMessage(Fault fault, std::string_view path) {
  const std::string quoted = "'" + std::string(path) + "': ";
  switch (fault) {
    case Fault::NotPe:
      return quoted + "not a PE file (sig mismatch)";
    case Fault::NotDll:
      return quoted + "not a DLL file";
    case Fault::NoExportTable:
      return quoted + "no export table";
    case Fault::NoSection:
      return quoted + "no section contains the export table?!?";
    case Fault::Corrupt:
      break;
  }
  return quoted + "truncated or corrupt image";
}

std::string DefinitionText(const ExportTable& table) {
  std::string text = "LIBRARY " + table.dllName + "\r\n\r\nEXPORTS\r\n";
  for (const ExportEntry& entry : table.entries) {
    text += "\t" + entry.name;
    // A forwarder needs a name in front of it to be read back; one reached by ordinal alone is written as any
    // other export without a name.
    if (!entry.forwarder.empty() && !entry.name.empty()) text += " = " + entry.forwarder;
    text += " @" + std::to_string(entry.ordinal) + "\r\n";
  }
  return text;
}

std::string DefinitionFileName(std::string_view dllPath) {
  // Every way of naming a folder counts, "/" and a drive's "D:" too: a folder kept in the name would put the file
  // beside the DLL, over the module definition that the DLL may have been built from.
  const size_t separator = dllPath.find_last_of("\\/:");
  std::string_view name = separator == std::string_view::npos ? dllPath : dllPath.substr(separator + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name) + ".def";
}

}  // namespace expscan
