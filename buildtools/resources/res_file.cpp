/*
 * Assembles each resource's header in its own string, then appends it and the data to the output
 * in memory. Every entry ends on a 4-byte boundary, so padding measured inside a header also holds
 * for the whole file.
 */
#include "buildtools/resources/res_file.h"

#include <cstdint>

#include "buildtools/resources/layouts.h"

namespace resources {
namespace {

void PutId(std::string& out, const ResourceId& id) {
  if (id.text.empty()) {
    PutWord(out, 0xFFFF);
    PutWord(out, id.number);
    return;
  }
  // Names are in capitals, which are ASCII, so each byte is one UTF-16 unit.
  for (const char c : id.text) PutWord(out, static_cast<unsigned char>(c));
  PutWord(out, 0);
}

void PutEntry(std::string& out, const Resource& resource) {
  std::string header(8, '\0');
  PutId(header, resource.type);
  PutId(header, resource.name);
  PadToDword(header);
  PutDword(header, 0);
  PutWord(header, resource.memoryFlags);
  PutWord(header, resource.language);
  PutDword(header, 0);
  PutDword(header, 0);
  std::string sizes;
  PutDword(sizes, static_cast<uint32_t>(resource.data.size()));
  PutDword(sizes, static_cast<uint32_t>(header.size()));
  // The sizes come first but are known only now, so they replace eight placeholder bytes. With two
  // numeric ids the header is 8 + 4 + 4 + 16 = 32 bytes.
  header.replace(0, 8, sizes);
  out += header;
  out += resource.data;
  PadToDword(out);
}

}  // namespace

std::string WriteResFile(const std::vector<Resource>& resources) {
  std::string out;
  PutEntry(out, {{0, ""}, {0, ""}, 0, 0, ""});
  for (const Resource& resource : resources) PutEntry(out, resource);
  return out;
}

}  // namespace resources
