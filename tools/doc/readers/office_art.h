// The drawing data (OfficeArt records) of a Word 97-2003 file: the picture
// store that every picture of the document is kept in once, the shapes that
// show those pictures or hold text boxes, and the pictures set in the text,
// whose shape and picture sit in the Data stream.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "byte_view.h"

namespace doc {

struct OfficeArtShape {
  std::uint32_t picture = 0;  // 1-based index into the picture store; 0 none
  std::string description;    // the author's alternative text
  bool text_box = false;
  bool horizontal_rule = false;  // Word's horizontal line
};

// The image file inside a picture record: the bytes of a JPEG or PNG file,
// or empty for the formats kept in other ways (metafiles, bitmaps, TIFF).
std::string_view PictureFileIn(const ByteView& record_header_and_body);

class OfficeArtDrawings {
 public:
  OfficeArtDrawings() = default;
  // `content` is the OfficeArtContent of the table stream (the drawing
  // group and the drawings); `stream` the WordDocument stream, where a store
  // entry may keep its picture. Throws DamagedData for records that reach
  // beyond their container.
  OfficeArtDrawings(const ByteView& content, const ByteView& stream);

  // The shape with this id, or null.
  const OfficeArtShape* Shape(std::uint32_t id) const;
  // The image file of store entry `index` (1-based), or empty.
  std::string_view Picture(std::uint32_t index) const;

 private:
  std::map<std::uint32_t, OfficeArtShape> shapes_;
  std::vector<std::string_view> pictures_;
};

// A picture set in the text (a 0x01 character whose properties point into
// the Data stream).
struct InlinePicture {
  std::string_view file;  // as PictureFileIn, or empty
  std::string description;
  bool horizontal_rule = false;
  double width_pt = 0, height_pt = 0;
};

// Reads the picture at `offset` of the Data stream. Throws DamagedData when
// its header or records reach beyond the stream.
InlinePicture ReadInlinePicture(const ByteView& data, std::uint32_t offset);

}  // namespace doc
