#pragma once
// What a batch run tells the user at its end: "Done." when every file became
// an EPUB; otherwise "Done.", two carriage returns and how many of how many
// files were not converted, with the names of the first ten.
#include <string>
#include <vector>

namespace qv {

class RunAccount {
 public:
  void add(const std::string& fileName, bool converted);
  std::string doneMessage() const;

 private:
  int files_ = 0;
  std::vector<std::string> notConverted_;
};

}  // namespace qv
