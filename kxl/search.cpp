#include "kxl/search.h"

#include "kxl/core/boyer_moore.h"

namespace kxl {

int32_t KstBMSearch(std::string_view pattern, std::string_view text, Array<int32_t>& positions, int32_t firstOnly) {
  if (pattern.empty() || text.empty()) return -1;
  const std::vector<int32_t> found = BMSearch(pattern, text, firstOnly != 0);
  positions = Array<int32_t>::From(found);
  return firstOnly != 0 && !found.empty() ? found.front() : 0;
}

}  // namespace kxl
