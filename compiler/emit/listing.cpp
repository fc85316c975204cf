/*
 * Switches the output between the main text and a held-back body, joins the two on release, and
 * passes watched lines to the console or the optimiser's list.
 */
#include "compiler/emit/listing.h"

#include <algorithm>

namespace kova {

void Listing::HoldBody() { Retarget(body_); }

void Listing::WriteAheadOfBody() { Retarget(text_); }

void Listing::ReleaseBody() {
  text_ += body_;
  body_.clear();
  Retarget(text_);
  if (bodyLines_.empty()) return;
  // These two marks are for the optimiser alone, and are not in the file.
  asmLines_.emplace_back(";+peep");
  std::ranges::move(bodyLines_, std::back_inserter(asmLines_));
  asmLines_.emplace_back(";-peep");
  bodyLines_.clear();
}

void Listing::Retarget(std::string& target) {
  target_ = &target;
  lineStart_ = target.size();
}

void Listing::EndWatchedLine() {
  // Copied before the line end is added, so kept lines have none.
  if (!asmLines_.empty()) (target_ == &body_ ? bodyLines_ : asmLines_).push_back(target_->substr(lineStart_));
  *target_ += "\r\n";
  if (console_) console_->Print(std::string_view(*target_).substr(lineStart_));
  lineStart_ = target_->size();
}

}  // namespace kova
