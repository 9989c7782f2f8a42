/*
 * Gathers one \pict destination. Hex digits or \bin bytes at the picture's own depth become its
 * data, size and scale words set the shown size, and \sn/\sv groups nested inside give its
 * description or name. The object is reused for every picture, so Reset has to run before each
 * one. data() returns the bytes only when the last format word seen was PNG or JPEG. groups_ and
 * fresh_group_ type each nested group by its first word.
 */
#include "rtf_picture.h"

#include "../hex_digit.h"

namespace doc {
namespace {

// Twenty twips make a point, and the result is then scaled. For example, 1440 twips at 50 percent
// gives 72 * 0.5 = 36 points. A non-positive input means unknown, so it gives 0.
double Points(int twips, int scale_percent) {
  if (twips <= 0 || scale_percent <= 0) return 0;
  return twips / 20.0 * scale_percent / 100.0;
}

}  // namespace

void RtfPicture::Reset() {
  *this = RtfPicture();
}

const std::string& RtfPicture::data() const {
  // A static empty string lets the method return a reference even when the format is not kept.
  static const std::string kNone;
  return kept_format_ ? data_ : kNone;
}

std::string RtfPicture::Description() const {
  return description_.empty() ? name_ : description_;
}

double RtfPicture::width_pt() const {
  return Points(goal_width_, scale_x_);
}

double RtfPicture::height_pt() const {
  return Points(goal_height_, scale_y_);
}

bool RtfPicture::TakesOptional(std::string_view word) const {
  return word == "picprop";
}

void RtfPicture::GroupStart(int /*depth*/) {
  groups_.push_back(Group::kOther);
  fresh_group_ = true;
}

void RtfPicture::GroupEnd(int /*depth*/) {
  if (groups_.empty()) return;
  Group group = groups_.back();
  groups_.pop_back();
  fresh_group_ = false;
  // Only the close of a value group commits anything. The value is matched against the name
  // gathered in the preceding \sn group.
  if (group != Group::kPropertyValue) return;
  if (property_name_ == "wzDescription") description_ = property_value_;
  if (property_name_ == "wzName") name_ = property_value_;
}

void RtfPicture::ControlWord(const RtfToken& word, int depth) {
  std::string_view name = word.name;
  // The first word of a nested group only decides its type. Neither it nor any first word is
  // applied as a picture word.
  if (fresh_group_) {
    fresh_group_ = false;
    if (name == "sn") {
      groups_.back() = Group::kPropertyName;
      property_name_.clear();
    } else if (name == "sv") {
      groups_.back() = Group::kPropertyValue;
      property_value_.clear();
    }
    return;
  }
  // Size and format words count only at depth 0, so words inside property groups cannot change
  // them.
  if (depth != 0) return;
  if (name == "pngblip" || name == "jpegblip") {
    kept_format_ = true;
  } else if (name == "picwgoal") {
    goal_width_ = word.parameter;
  } else if (name == "pichgoal") {
    goal_height_ = word.parameter;
  } else if (name == "picscalex") {
    scale_x_ = word.parameter;
  } else if (name == "picscaley") {
    scale_y_ = word.parameter;
  } else if (name == "emfblip" || name == "wmetafile" || name == "macpict" ||
             name == "pmmetafile" || name == "dibitmap" || name == "wbitmap") {
    kept_format_ = false;
  }
}

void RtfPicture::Text(std::string_view text, int depth) {
  fresh_group_ = false;
  if (!groups_.empty() && groups_.back() == Group::kPropertyName) property_name_ += text;
  if (!groups_.empty() && groups_.back() == Group::kPropertyValue) property_value_ += text;
  // Hex digits are paired into bytes, and anything that is not a hex digit, such as line breaks,
  // is skipped. pending_nibble_ carries an odd digit over to the next call, so "8" followed by "9"
  // still makes the byte 0x89.
  if (depth != 0) return;
  for (char c : text) {
    int value = HexDigitValue(c);
    if (value < 0) continue;
    if (pending_nibble_ < 0) {
      pending_nibble_ = value;
    } else {
      data_ += static_cast<char>(pending_nibble_ * 16 + value);
      pending_nibble_ = -1;
    }
  }
}

void RtfPicture::Binary(std::string_view bytes, int depth) {
  if (depth == 0) data_ += bytes;
}

}  // namespace doc
