// The linker's readers of outside files: COFF objects, archives with their import members, and PE images.
// Every one must refuse bad bytes with a message; the first byte picks the reader so that each keeps its corpus.

#include "buildtools/object/archive.h"
#include "buildtools/object/coff.h"
#include "buildtools/object/imports.h"
#include "tests/fuzz/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (const object::ReadResult read = object::ReadObject(bytes); read.object) {
        // What was read must write back and read again.
        const std::string written = object::WriteObject(*read.object);
        (void)object::ReadObject(written);
      }
      break;
    case 1:
      if (const object::ArchiveResult read = object::ReadArchive(std::string(bytes)); read.archive) {
        (void)object::ReadObjectImports(*read.archive);
      }
      (void)object::PublicSymbols(bytes);
      break;
    case 2:
      (void)object::ReadShortImport(bytes);
      break;
    default:
      (void)object::ReadImageExports(bytes);
      break;
  }
  return 0;
}
