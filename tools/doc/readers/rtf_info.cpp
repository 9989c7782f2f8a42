/*
 * Reads the document information group of an RTF file into metadata. fields_ holds one entry per
 * open group, and the first control word of a new group decides which field that group feeds; text
 * goes to the field of the innermost group. The creation group collects year, month and day from
 * its control words. FillIn copies what was found into Metadata once reading is done.
 */
#include "rtf_info.h"

#include <cstdio>

#include "../model_text.h"

namespace doc {

void RtfInfo::GroupStart(int /*depth*/) {
  // Every group starts as kNone until its first word classifies it.
  fields_.push_back(Field::kNone);
  fresh_group_ = true;
}

void RtfInfo::GroupEnd(int /*depth*/) {
  if (!fields_.empty()) fields_.pop_back();
  fresh_group_ = false;
}

void RtfInfo::ControlWord(const RtfToken& word, int /*depth*/) {
  if (fields_.empty()) return;
  std::string_view name = word.name;
  // Only a word that opens its group names the field; later words cannot reclassify it.
  if (fresh_group_) {
    fresh_group_ = false;
    Field& field = fields_.back();
    // Each field counts once (some writers repeat the author).
    if (name == "title" && title_.empty())
      field = Field::kTitle;
    else if (name == "author" && author_.empty())
      field = Field::kAuthor;
    else if (name == "subject" && subject_.empty())
      field = Field::kSubject;
    else if (name == "doccomm" && comment_.empty())
      field = Field::kComment;
    else if (name == "creatim")
      field = Field::kCreated;
    else
      field = Field::kOther;
    return;
  }
  // Inside the creation group, later words supply the date parts.
  if (fields_.back() != Field::kCreated) return;
  if (name == "yr") year_ = word.parameter;
  if (name == "mo") month_ = word.parameter;
  if (name == "dy") day_ = word.parameter;
}

void RtfInfo::Text(std::string_view text, int /*depth*/) {
  // Text ends the group's freshness, so a group that starts with text stays kNone and its text is
  // dropped.
  fresh_group_ = false;
  if (fields_.empty()) return;
  switch (fields_.back()) {
    case Field::kTitle:
      title_ += text;
      break;
    case Field::kAuthor:
      author_ += text;
      break;
    case Field::kSubject:
      subject_ += text;
      break;
    case Field::kComment:
      comment_ += text;
      break;
    default:
      break;
  }
}

void RtfInfo::FillIn(Metadata& metadata) const {
  if (!title_.empty()) metadata.title = CollapseSpaces(title_);
  if (!subject_.empty()) metadata.subject = CollapseSpaces(subject_);
  if (!comment_.empty()) metadata.description = CollapseSpaces(comment_);
  // The author text may hold several names separated by semicolons; each trimmed name is added to
  // the authors.
  for (std::string& author : SplitTrimmed(author_, ";")) metadata.authors.push_back(author);
  // A date is written, zero-padded as year-month-day, only when all three parts are in these
  // ranges; otherwise metadata.date is left unchanged.
  if (year_ >= 1000 && year_ <= 9999 && month_ >= 1 && month_ <= 12 && day_ >= 1 && day_ <= 31) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year_, month_, day_);
    metadata.date = date;
  }
}

}  // namespace doc
