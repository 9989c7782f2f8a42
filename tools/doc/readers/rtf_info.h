// The information group of an RTF file (\info): title, authors, subject,
// comments and the date it was made.
#pragma once

#include <string>
#include <vector>

#include "../model.h"
#include "rtf_destination.h"

namespace doc {

class RtfInfo : public RtfDestination {
 public:
  // Fills the fields of metadata that the information names.
  void FillIn(Metadata& metadata) const;

  void GroupStart(int depth) override;
  void GroupEnd(int depth) override;
  void ControlWord(const RtfToken& word, int depth) override;
  void Text(std::string_view text, int depth) override;

 private:
  enum class Field { kNone, kTitle, kAuthor, kSubject, kComment, kCreated, kOther };
  std::vector<Field> fields_;  // of the groups open inside, innermost last
  bool fresh_group_ = false;
  std::string title_, author_, subject_, comment_;
  int year_ = 0, month_ = 0, day_ = 0;
};

}  // namespace doc
