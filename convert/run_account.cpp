/*
 * Counts every file passed to add and keeps the names of those not converted, in call order;
 * doneMessage builds the end text from both, so each file must be added once before it is called,
 * and a name added twice is counted twice.
 */
#include "convert/run_account.h"

namespace qv {

namespace {
constexpr size_t kNamesShown = 10;
}

void RunAccount::add(const std::string& fileName, bool converted) {
  ++files_;
  if (!converted) notConverted_.push_back(fileName);
}

std::string RunAccount::doneMessage() const {
  if (notConverted_.empty()) return "Done.";
  const size_t failed = notConverted_.size();
  // With 3 of 12 files failing, this gives "Done.\r\r3 of 12 files were not converted:", followed
  // by one "\r" line per name.
  std::string message = "Done.\r\r" + std::to_string(failed) + " of " + std::to_string(files_) +
                        (files_ == 1 ? " file" : " files") + (failed == 1 ? " was" : " were") +
                        " not converted:";
  for (size_t i = 0; i < failed && i < kNamesShown; ++i) message += "\r" + notConverted_[i];
  // With 13 failures, names 1 to 10 are listed and "\rand 3 more" ends the text.
  if (failed > kNamesShown) message += "\rand " + std::to_string(failed - kNamesShown) + " more";
  return message;
}

}  // namespace qv
