// Reading back the export table and the words of an image that a test has linked.

#include "tests/buildtools/linker/linking.h"

#include <gtest/gtest.h>

#include "buildtools/object/bytes.h"
#include "buildtools/object/imports.h"

namespace test {

// Turns a linked image held in a string into values a test can compare: the exported names with
// their RVAs, and single words found through the PE section table. A failed reading is recorded as
// a non-fatal test failure and gives an empty map or 0, so the calling test goes on.
std::map<std::string, uint32_t> ExportedAddresses(const std::string& image) {
  std::map<std::string, uint32_t> addresses;
  object::ImageExportsResult read = object::ReadImageExports(image);
  EXPECT_TRUE(read.exports) << read.error;
  if (read.exports)
    for (const object::ImageExport& entry : read.exports->exports) addresses[entry.name] = entry.rva;
  return addresses;
}

uint32_t WordAt(const std::string& image, uint32_t rva) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
  uint32_t pe = object::Read32(bytes + 0x3C);
  uint16_t count = object::Read16(bytes + pe + 6);
  uint32_t table = pe + 24 + object::Read16(bytes + pe + 20);
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* header = bytes + table + 40 * i;
    uint32_t start = object::Read32(header + 12), rawSize = object::Read32(header + 16);
    // All four bytes must lie in the section's raw data, so its zero-filled tail in memory does
    // not match.
    if (rva >= start && rva + 4 <= start + rawSize)
      return object::Read32(bytes + object::Read32(header + 20) + rva - start);
  }
  ADD_FAILURE() << "no initialised bytes at " << rva;
  return 0;
}

}  // namespace test
