// A picture of an RTF file (\pict): its data, written in hexadecimal or as
// \bin bytes, its format, its shown size and its description.
#pragma once

#include <string>
#include <vector>

#include "rtf_destination.h"

namespace doc {

class RtfPicture : public RtfDestination {
 public:
  // Starts a new picture.
  void Reset();

  // The data of a PNG or JPEG picture (\pngblip, \jpegblip); empty for the
  // other formats (metafiles, bitmaps), which books cannot carry.
  const std::string& data() const;
  // The description the picture's properties give (wzDescription, else
  // wzName), or empty.
  std::string Description() const;
  // The shown size in points, 0 when unknown.
  double width_pt() const;
  double height_pt() const;

  void GroupStart(int depth) override;
  void GroupEnd(int depth) override;
  void ControlWord(const RtfToken& word, int depth) override;
  void Text(std::string_view text, int depth) override;
  void Binary(std::string_view bytes, int depth) override;
  bool WantsRawText(int depth) const override { return depth == 0; }
  bool TakesOptional(std::string_view word) const override;

 private:
  enum class Group { kOther, kPropertyName, kPropertyValue };
  bool kept_format_ = false;
  std::string data_;
  int pending_nibble_ = -1;
  int goal_width_ = 0, goal_height_ = 0;  // twips
  int scale_x_ = 100, scale_y_ = 100;     // percent
  std::vector<Group> groups_;
  bool fresh_group_ = false;
  std::string property_name_, property_value_, description_, name_;
};

}  // namespace doc
