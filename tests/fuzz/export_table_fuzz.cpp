// The export-table reader behind the module-definition writer: any bytes give a table or a fault, never a crash.

#include <span>

#include "tests/fuzz/entry.h"
#include "tools/expscan/export_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const expscan::Scan scan = expscan::ReadExportTable(std::span<const uint8_t>(data, size));
  if (scan.fault) {
    (void)expscan::FaultMessage(*scan.fault, "fuzz.dll");
  } else {
    (void)expscan::DefinitionText(scan.table);
  }
  return 0;
}
