// The resource section, from the compiled resource files given as inputs.
//
// A .res file is a run of entries, each a header (sizes, type and name as a number or a UTF-16 text, language)
// and its data, every one aligned to four bytes. The image wants a tree instead: types, then names, then
// languages, each level sorted with the texts before the numbers, and at the leaves the data's address and size.
// All offsets inside the tree count from the section's start, so the module is placed first in its section.

#include <algorithm>
#include <map>

#include "buildtools/linker/session.h"
#include "buildtools/object/bytes.h"

namespace linker {

namespace {

// A type or name: a number, or a text kept as its UTF-16 code units.
struct Key {
  std::u16string text;
  uint16_t number = 0;
  bool IsText() const { return !text.empty(); }
  // Texts come before numbers; texts sort without regard to case, as the loader searches them.
  bool operator<(const Key& other) const {
    if (IsText() != other.IsText()) return IsText();
    if (!IsText()) return number < other.number;
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return std::lexicographical_compare(text.begin(), text.end(), other.text.begin(), other.text.end(),
                                        [&](char16_t a, char16_t b) { return upper(a) < upper(b); });
  }
};

struct Resource {
  Key type, name;
  uint16_t language = 0;
  std::string_view data;
};

std::optional<Key> ReadKey(object::ByteReader& in) {
  Key key;
  uint16_t first = in.U16();
  if (first == 0xFFFF) {
    key.number = in.U16();
    return in.ok() ? std::optional<Key>(key) : std::nullopt;
  }
  for (uint16_t c = first; c != 0 && in.ok(); c = in.U16()) key.text.push_back(static_cast<char16_t>(c));
  if (!in.ok() || key.text.empty()) return std::nullopt;
  return key;
}

bool ReadResources(std::string_view bytes, std::vector<Resource>& out) {
  size_t at = 0;
  while (at + 8 <= bytes.size()) {
    object::ByteReader in(bytes, at);
    uint32_t dataSize = in.U32();
    uint32_t headerSize = in.U32();
    auto type = ReadKey(in);
    auto name = ReadKey(in);
    if (!type || !name || headerSize < 16 || headerSize > bytes.size() - at) return false;
    in.Seek((in.at() + 3) & ~size_t{3});
    in.U32();  // data version
    in.U16();  // memory flags
    uint16_t language = in.U16();
    if (!in.ok() || dataSize > bytes.size() - at - headerSize) return false;
    std::string_view data = bytes.substr(at + headerSize, dataSize);
    if (type->IsText() || type->number != 0) out.push_back({*type, *name, language, data});
    at = (at + headerSize + dataSize + 3) & ~size_t{3};
  }
  return true;
}

void PutU16(std::vector<uint8_t>& data, uint16_t value) {
  data.push_back(static_cast<uint8_t>(value));
  data.push_back(static_cast<uint8_t>(value >> 8));
}
void SetU32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void BuildResources(Session& session) {
  if (session.resourceFiles.empty()) return;
  std::vector<Resource> resources;
  for (const std::string& file : session.resourceFiles)
    if (!ReadResources(file, resources)) {
      session.errors.push_back(file + ": the resource file is damaged");
      return;
    }
  using Languages = std::map<uint16_t, const Resource*>;
  using Names = std::map<Key, Languages>;
  std::map<Key, Names> tree;
  for (const Resource& resource : resources) tree[resource.type][resource.name][resource.language] = &resource;

  // Directories first, then the leaves, then the texts of names, then the data.
  std::vector<uint8_t> data;
  struct Pending {
    size_t field;
    const Key* key;
  };
  std::vector<Pending> textFields;
  std::vector<std::pair<size_t, const Resource*>> leafFields;
  auto directory = [&](size_t textCount, size_t numberCount) {
    size_t at = data.size();
    data.resize(at + 16, 0);
    data[at + 12] = static_cast<uint8_t>(textCount);
    data[at + 13] = static_cast<uint8_t>(textCount >> 8);
    data[at + 14] = static_cast<uint8_t>(numberCount);
    data[at + 15] = static_cast<uint8_t>(numberCount >> 8);
    data.resize(data.size() + 8 * (textCount + numberCount), 0);
    return at + 16;
  };
  auto countTexts = [](const auto& level) {
    size_t texts = 0;
    for (const auto& [key, value] : level) texts += key.IsText() ? 1 : 0;
    return texts;
  };

  // An entry of an upper level: its number, or a field that its name's text fills in later, and the offset of the
  // directory that is written next, which is the one below it.
  auto pointToNextDirectory = [&](size_t entry, const Key& key) {
    if (key.IsText())
      textFields.push_back({entry, &key});
    else
      SetU32(data, entry, key.number);
    SetU32(data, entry + 4, 0x80000000u | static_cast<uint32_t>(data.size()));
  };

  size_t typeEntry = directory(countTexts(tree), tree.size() - countTexts(tree));
  for (const auto& [type, names] : tree) {
    pointToNextDirectory(typeEntry, type);
    typeEntry += 8;
    size_t nameEntry = directory(countTexts(names), names.size() - countTexts(names));
    for (const auto& [name, languages] : names) {
      pointToNextDirectory(nameEntry, name);
      nameEntry += 8;
      size_t languageEntry = directory(0, languages.size());
      for (const auto& [language, resource] : languages) {
        SetU32(data, languageEntry, language);
        leafFields.emplace_back(languageEntry + 4, resource);
        languageEntry += 8;
      }
    }
  }

  object::Object coff;
  object::Section section{.name = ".rsrc", .characteristics = object::flags::ConstantData, .alignment = 4};
  coff.symbols.push_back({".rsrc", 0, 1, 0, object::StorageClass::Static});
  std::vector<size_t> leafAt;
  for (auto& [field, resource] : leafFields) {
    SetU32(data, field, static_cast<uint32_t>(data.size()));
    leafAt.push_back(data.size());
    data.resize(data.size() + 16, 0);
  }
  for (const Pending& pending : textFields) {
    SetU32(data, pending.field, 0x80000000u | static_cast<uint32_t>(data.size()));
    PutU16(data, static_cast<uint16_t>(pending.key->text.size()));
    for (char16_t c : pending.key->text) PutU16(data, c);
  }
  for (size_t i = 0; i < leafFields.size(); ++i) {
    data.resize((data.size() + 7) & ~size_t{7}, 0);
    const Resource& resource = *leafFields[i].second;
    SetU32(data, leafAt[i], static_cast<uint32_t>(data.size()));
    SetU32(data, leafAt[i] + 4, static_cast<uint32_t>(resource.data.size()));
    section.relocations.push_back({static_cast<uint32_t>(leafAt[i]), 0, object::RelocationKind::ImageRelative32});
    data.insert(data.end(), resource.data.begin(), resource.data.end());
  }
  uint32_t size = static_cast<uint32_t>(data.size());
  section.data = std::move(data);
  coff.sections.push_back(std::move(section));
  uint32_t module = session.AddModule({"resources", -1, std::move(coff), {}});
  session.resourceTable = DirectoryPiece{module, 0, size};
}

}  // namespace linker
