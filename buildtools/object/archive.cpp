// Reading and writing archives of the common "ar" form.
//
// A member header is 60 bytes of text fields. The first member, named "/", is the index: a big-endian count, the
// offsets of the members' headers, and the names. A second "/" member, as other tools write, is skipped; "//" holds
// the names that do not fit the 16-byte field, referred to as "/offset".

#include "buildtools/object/archive.h"

#include <map>

#include "buildtools/object/bytes.h"
#include "buildtools/object/coff.h"
#include "buildtools/object/imports.h"

namespace object {

namespace {

// Turns an archive's bytes into a list of members and a symbol index, and turns a list of new
// members back into such bytes. Reading walks the headers once, noting where each member's header
// stands, and resolves the index afterwards, because the index refers to headers that come later.
// PublicSymbols supplies the names for the index that is written, and for the one that is read
// when the archive brings none. The writer works out the offsets before it emits a byte, so its
// sizing and its output must change together.
constexpr std::string_view Magic = "!<arch>\n";
constexpr size_t HeaderSize = 60;

// Reads digits up to the first blank: "1234" followed by blanks gives 1234, while blanks alone or
// any other character give nothing. The limit is tested after each digit, so the 64-bit value
// cannot wrap however long the field is.
std::optional<uint64_t> DecimalField(std::string_view field) {
  uint64_t value = 0;
  bool any = false;
  for (char c : field) {
    if (c == ' ') break;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    any = true;
    if (value > UINT32_MAX) return std::nullopt;
  }
  if (!any) return std::nullopt;
  return value;
}

// Needs at least four bytes. Going through uint8_t keeps a byte of 0x80 or more from being
// sign-extended; 00 00 01 02 gives 258.
uint32_t BigEndian32(std::string_view at) {
  auto byte = [&](int i) { return uint32_t{static_cast<uint8_t>(at[i])}; };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

ArchiveResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

std::string HeaderField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// The field widths add up to 58 and the two closing bytes make HeaderSize. ReadArchive looks for
// the size at 48 and the ending at 58, so no width can change alone.
void PutHeader(std::string& out, std::string_view name, size_t size) {
  out += HeaderField(name, 16);
  out += HeaderField("0", 12);
  out += HeaderField("0", 6);
  out += HeaderField("0", 6);
  out += HeaderField("644", 8);
  out += HeaderField(std::to_string(size), 10);
  out += "`\n";
}

}  // namespace

bool LooksLikeArchive(std::string_view bytes) { return bytes.substr(0, Magic.size()) == Magic; }

// Bytes that are neither an import nor a readable object give an empty list, so WriteArchive still
// stores such a member but no index entry leads to it. Weak externals are left out, since their
// storage class is not External.
std::vector<std::string> PublicSymbols(std::string_view bytes) {
  std::vector<std::string> names;
  if (auto import = ReadShortImport(bytes)) {
    names.push_back(import->symbol);
    names.push_back("__imp_" + import->symbol);
    return names;
  }
  ReadResult read = ReadObject(bytes);
  if (!read.object) return names;
  for (const Symbol& symbol : read.object->symbols)
    if (symbol.storage == StorageClass::External && (symbol.IsDefined() || symbol.IsCommon()))
      names.push_back(symbol.name);
  return names;
}

ArchiveResult ReadArchive(std::string bytes) {
  if (!LooksLikeArchive(bytes)) return Fail("not an archive");
  Archive archive;
  archive.bytes = std::move(bytes);
  std::string_view all(archive.bytes);
  std::string_view longNames;
  std::string_view indexData;
  std::map<size_t, size_t> memberAtHeader;

  size_t at = Magic.size();
  bool seenIndex = false;
  while (at < all.size()) {
    if (all[at] == '\n') {  // padding to an even offset
      ++at;
      continue;
    }
    if (all.size() - at < HeaderSize) return Fail("truncated member header");
    std::string_view header = all.substr(at, HeaderSize);
    if (header.substr(58, 2) != "`\n") return Fail("bad member header");
    auto size = DecimalField(header.substr(48, 10));
    if (!size) return Fail("bad member size");
    size_t dataAt = at + HeaderSize;
    // The header check above puts dataAt within the bytes, so this subtraction cannot wrap.
    if (*size > all.size() - dataAt) return Fail("truncated member");
    std::string_view name = header.substr(0, 16);
    std::string_view data = all.substr(dataAt, *size);

    if (name.substr(0, 2) == "/ " || name.substr(0, 9) == "/SYM64/  ") {
      if (!seenIndex) indexData = data;
      seenIndex = true;
    } else if (name.substr(0, 2) == "//") {
      longNames = data;
    } else {
      ArchiveMember member;
      if (name[0] == '/') {
        auto offset = DecimalField(name.substr(1));
        // Until the "//" member has been met longNames is empty and every offset fails, so that
        // table must come before the members that use it.
        if (!offset || *offset >= longNames.size()) return Fail("bad long member name");
        std::string_view rest = longNames.substr(*offset);
        size_t end = rest.find('\n');
        member.name = std::string(rest.substr(0, end));
        if (!member.name.empty() && member.name.back() == '/') member.name.pop_back();
      } else {
        // For a name of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the result
        // is empty.
        std::string_view trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
        if (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
        member.name = std::string(trimmed);
      }
      member.offset = dataAt;
      member.size = *size;
      // Keyed by the header's position, which is what the index holds, while member.offset is the
      // position of the data.
      memberAtHeader[at] = archive.members.size();
      archive.members.push_back(std::move(member));
    }
    at = dataAt + *size;
  }

  if (!indexData.empty()) {
    if (indexData.size() < 4) return Fail("truncated index");
    uint32_t count = BigEndian32(indexData);
    // Dividing avoids a product that could wrap. With 20 bytes of index and a count of 2, room for
    // four entries is enough, and the names begin at byte 12.
    if ((indexData.size() - 4) / 4 < count) return Fail("truncated index");
    std::string_view names = indexData.substr(4 + size_t{count} * 4);
    size_t nameAt = 0;
    for (uint32_t i = 0; i < count; ++i) {
      size_t end = names.find('\0', nameAt);
      if (end == std::string_view::npos) return Fail("truncated index");
      auto member = memberAtHeader.find(BigEndian32(indexData.substr(4 + size_t{i} * 4)));
      if (member == memberAtHeader.end()) return Fail("index names no member");
      archive.index.emplace_back(std::string(names.substr(nameAt, end - nameAt)), member->second);
      nameAt = end + 1;
    }
  } else {
    // Also reached when the index member is there but has no bytes.
    for (size_t i = 0; i < archive.members.size(); ++i)
      for (std::string& symbol : PublicSymbols(archive.Data(archive.members[i])))
        archive.index.emplace_back(std::move(symbol), i);
  }
  // Members hold offsets rather than views, so they stay good when the bytes move with the
  // archive.
  return {std::move(archive), {}};
}

std::string WriteArchive(const std::vector<NewMember>& members) {
  std::string longNames;
  std::vector<std::string> nameFields;
  for (const NewMember& member : members) {
    // A name of 15 characters and its "/" just fill the 16-byte field. A first long name of 19
    // characters gets "/0" and takes 21 bytes in the table, so the next one gets "/21".
    if (member.name.size() < 16) {
      nameFields.push_back(member.name + "/");
    } else {
      nameFields.push_back("/" + std::to_string(longNames.size()));
      longNames += member.name + "/\n";
    }
  }
  std::vector<std::vector<std::string>> symbols;
  size_t symbolCount = 0, namesSize = 0;
  for (const NewMember& member : members) {
    symbols.push_back(PublicSymbols(member.bytes));
    symbolCount += symbols.back().size();
    for (const std::string& name : symbols.back()) namesSize += name.size() + 1;
  }

  auto padded = [](size_t size) { return size + (size & 1); };
  size_t indexSize = 4 + 4 * symbolCount + namesSize;
  // With one member, no long names and the single symbol "_main", the index takes 4 + 4 + 6 = 14
  // bytes, so the member's header stands at 8 + 60 + 14 = 82.
  size_t at = Magic.size() + HeaderSize + padded(indexSize);
  if (!longNames.empty()) at += HeaderSize + padded(longNames.size());
  std::vector<size_t> headerAt;
  for (const NewMember& member : members) {
    headerAt.push_back(at);
    at += HeaderSize + padded(member.bytes.size());
  }

  std::string out(Magic);
  out.reserve(at);
  PutHeader(out, "/", indexSize);
  auto putBig = [&](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
  };
  putBig(static_cast<uint32_t>(symbolCount));
  // A member's offset is repeated for each of its symbols, in the same order as the names below,
  // since the reader pairs the two by position.
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t s = 0; s < symbols[i].size(); ++s) putBig(static_cast<uint32_t>(headerAt[i]));
  for (const auto& names : symbols)
    for (const std::string& name : names) {
      out += name;
      out.push_back('\0');
    }
  // The header gives the size without this byte, but padded() counted it; leaving it out would
  // shift the offsets already written.
  if (indexSize & 1) out.push_back('\n');
  if (!longNames.empty()) {
    PutHeader(out, "//", longNames.size());
    out += longNames;
    if (longNames.size() & 1) out.push_back('\n');
  }
  for (size_t i = 0; i < members.size(); ++i) {
    PutHeader(out, nameFields[i], members[i].bytes.size());
    out += members[i].bytes;
    if (members[i].bytes.size() & 1) out.push_back('\n');
  }
  return out;
}

}  // namespace object
