// Colouring and folding must grow with the length of the source and no faster: the time per line of a source
// ten times as long is set against that of the shorter one.

#include "benchmarks/editor/generated_source.h"
#include "benchmarks/measure.h"
#include "editor/text/fold_levels.h"
#include "editor/text/lexer.h"

int main() {
  const std::string shorter = bench::GeneratedSource(2'000);
  const std::string longer = bench::GeneratedSource(20'000);
  const quade::NameSet names = {"Work1", "Work2"};
  const auto colour = [&](const std::string& text) {
    return bench::Seconds([&] { bench::Keep(quade::LexText(text, quade::LexerStyle::Default, names)); });
  };
  const auto fold = [&](const std::string& text) {
    return bench::Seconds([&] { bench::Keep(quade::FoldLevels(text)); });
  };
  // Per byte, so that the ratio is 1 for work that is exactly linear.
  const double scale = static_cast<double>(shorter.size()) / static_cast<double>(longer.size());
  bench::Report("colouring per byte, 20,000 lines against 2,000", colour(longer) * scale, colour(shorter), 1.5);
  bench::Report("folding per byte, 20,000 lines against 2,000", fold(longer) * scale, fold(shorter), 1.5);
}
