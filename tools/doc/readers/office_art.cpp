/*
 * Reads OfficeArt records, each an 8-byte header (a word whose upper twelve bits are the instance,
 * a type word, a 32-bit body length) followed by the body. RecordAt checks one header against its
 * container, and ForEachRecord walks sibling records in order. OfficeArtDrawings fills pictures_
 * from the drawing group's store and shapes_ from the drawings after it. ReadInlinePicture reads
 * one picture's header, shape and image from the Data stream.
 */
#include "office_art.h"

#include "legacy_text.h"

namespace doc {
namespace {

constexpr int kMaxNesting = 32;  // groups of shapes in groups
constexpr std::uint32_t kNoOffset = 0xFFFFFFFF;

struct Record {
  std::uint16_t instance = 0;
  std::uint16_t type = 0;
  ByteView whole;  // header and body
  ByteView body;
};

// The record at `at`, checked to lie within `bytes`.
Record RecordAt(const ByteView& bytes, std::size_t at) {
  std::uint32_t length = bytes.U32(at + 4);
  if (!bytes.Covers(at + 8, length))
    throw DamagedData("a drawing record reaches beyond its container");
  // The low four bits of the first word are dropped: 0x0033 gives instance 3.
  return {static_cast<std::uint16_t>(bytes.U16(at) >> 4), bytes.U16(at + 2),
          bytes.Sub(at, 8 + std::size_t{length}), bytes.Sub(at + 8, length)};
}

template <typename Visit>
void ForEachRecord(const ByteView& bytes, Visit&& visit) {
  // Fewer than 8 bytes left end the walk without error; the position moves past each record before
  // visit runs.
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    Record record = RecordAt(bytes, at);
    at += record.whole.size();
    visit(record);
  }
}

// A property table (OPT): fixed 6-byte entries, then the data of the
// complex ones in the same order.
void ReadProperties(const Record& record, OfficeArtShape& shape) {
  // The entry count is the record's instance, and complex data starts after all entries, at 18 for
  // 3 entries. Each complex entry's value is its data length, so complex_at advances in entry
  // order.
  std::size_t count = record.instance;
  std::size_t complex_at = 6 * count;
  for (std::size_t i = 0; i < count && record.body.Covers(6 * i, 6); ++i) {
    std::uint16_t id = record.body.U16(6 * i) & 0x3FFF;
    std::uint32_t value = record.body.U32(6 * i + 2);
    if (record.body.U16(6 * i) & 0x8000) {
      // Complex data that does not fit ends the table early, keeping the properties already read.
      if (!record.body.Covers(complex_at, value)) return;
      if (id == 0x0381) {
        std::string text = Utf16LeToUtf8(record.body.Sub(complex_at, value).bytes());
        shape.description = text.substr(0, text.find('\0'));
      }
      complex_at += value;
    } else if (id == 0x0104) {
      shape.picture = value;
    } else if (id == 0x0080) {
      shape.text_box = true;
    } else if (id == 0x03BF) {
      // Group boolean properties: fHorizRule, counted only with its "used" bit.
      shape.horizontal_rule = (value & 0x08000800) == 0x08000800;
    }
  }
}

OfficeArtShape ReadShape(const ByteView& container, std::uint32_t& id) {
  OfficeArtShape shape;
  ForEachRecord(container, [&](const Record& record) {
    // Callers start id at 0, which a container without this record keeps; a later id record
    // overrides an earlier one.
    if (record.type == 0xF00A) id = record.body.U32(0);
    if (record.type == 0xF00B || record.type == 0xF122) ReadProperties(record, shape);
  });
  return shape;
}

void CollectShapes(const ByteView& container, int depth,
                   std::map<std::uint32_t, OfficeArtShape>& shapes) {
  // Depth grows by one per nested group, so more than 32 nested levels throw.
  if (depth > kMaxNesting) throw DamagedData("drawing groups are nested too deeply");
  ForEachRecord(container, [&](const Record& record) {
    if (record.type == 0xF004) {
      std::uint32_t id = 0;
      OfficeArtShape shape = ReadShape(record.body, id);
      // Shapes sharing an id: the last one read replaces the earlier.
      shapes[id] = std::move(shape);
    } else if (record.type == 0xF002 || record.type == 0xF003) {
      CollectShapes(record.body, depth + 1, shapes);
    }
  });
}

// A store entry (FBSE): 36 bytes, a name, then the picture record itself,
// unless that is kept in the delay stream.
std::string_view StoreEntryPicture(const Record& entry, const ByteView& delay) {
  const ByteView& body = entry.body;
  if (body.size() < 36) return {};
  // The name length sits at byte 33: a 10-byte name puts the embedded record at 46.
  std::size_t embedded_at = 36 + std::size_t{body.U8(33)};
  // More than a record header after the name counts as embedded; otherwise the 32-bit offset at
  // byte 28 points into the delay stream.
  if (body.size() > embedded_at + 8)
    return PictureFileIn(body.Sub(embedded_at, body.size() - embedded_at));
  std::uint32_t offset = body.U32(28);
  // Empty for kNoOffset or when fewer than 8 bytes lie at that offset; RecordAt still throws when
  // the body there overruns.
  if (offset == kNoOffset || !delay.Covers(offset, 8)) return {};
  return PictureFileIn(RecordAt(delay, offset).whole);
}

}  // namespace

std::string_view PictureFileIn(const ByteView& bytes) {
  Record record = RecordAt(bytes, 0);
  bool jpeg = record.type == 0xF01D || record.type == 0xF02A;
  if (!jpeg && record.type != 0xF01E) return {};
  // One or two 16-byte identifiers (an odd instance has two), then a tag byte.
  std::size_t skip = 16 * (1 + std::size_t{record.instance & 1u}) + 1;
  if (record.body.size() <= skip) return {};
  return record.body.Sub(skip, record.body.size() - skip).bytes();
}

OfficeArtDrawings::OfficeArtDrawings(const ByteView& content, const ByteView& stream) {
  if (content.size() < 8) return;
  Record group = RecordAt(content, 0);
  ForEachRecord(group.body, [&](const Record& record) {
    if (record.type != 0xF001) return;
    ForEachRecord(record.body, [&](const Record& entry) {
      // Entries of other types keep an empty slot, so positions match the store for Picture's
      // 1-based index.
      pictures_.push_back(entry.type == 0xF007 ? StoreEntryPicture(entry, stream)
                                               : std::string_view());
    });
  });
  // Then the drawings, each after a byte saying whether it is the body's or the headers'.
  for (std::size_t at = group.whole.size(); at + 9 <= content.size();) {
    // The 9 bytes checked cover the leading byte and a record header; that byte's value is not
    // read.
    Record drawing = RecordAt(content, at + 1);
    at += 1 + drawing.whole.size();
    if (drawing.type == 0xF002) CollectShapes(drawing.body, 0, shapes_);
  }
}

const OfficeArtShape* OfficeArtDrawings::Shape(std::uint32_t id) const {
  auto it = shapes_.find(id);
  return it == shapes_.end() ? nullptr : &it->second;
}

std::string_view OfficeArtDrawings::Picture(std::uint32_t index) const {
  return index >= 1 && index <= pictures_.size() ? pictures_[index - 1] : std::string_view();
}

InlinePicture ReadInlinePicture(const ByteView& data, std::uint32_t offset) {
  ByteView header = data.Sub(offset, 68);
  ByteView picture = data.Sub(offset, header.U32(0));
  InlinePicture result;
  auto scale = [](std::uint16_t per_mille) { return per_mille == 0 ? 1.0 : per_mille / 1000.0; };
  // Sizes are in twips scaled by per-mille factors, a factor of 0 counting as 1000: 2880 twips at
  // 500 give 2880 × 0.5 / 20 = 72 pt.
  result.width_pt = header.I16(28) * scale(header.U16(32)) / 20.0;
  result.height_pt = header.I16(30) * scale(header.U16(34)) / 20.0;
  std::int16_t mapping = header.I16(6);
  std::size_t at = header.U16(4);
  // The header's own length, at byte 4, places the records; mapping 0x66 adds a length byte and
  // that many name bytes.
  if (mapping == 0x66) at += 1 + std::size_t{picture.U8(at)};  // a file name follows
  // Other mappings hold a bare metafile, which a book cannot show.
  if (mapping != 0x64 && mapping != 0x66) return result;
  if (at > picture.size()) throw DamagedData("a picture's header reaches beyond it");
  ForEachRecord(picture.Sub(at, picture.size() - at), [&](const Record& record) {
    if (record.type == 0xF004) {
      std::uint32_t id = 0;
      OfficeArtShape shape = ReadShape(record.body, id);
      result.description = std::move(shape.description);
      result.horizontal_rule = shape.horizontal_rule;
    } else if (record.type == 0xF007 && result.file.empty()) {
      result.file = StoreEntryPicture(record, ByteView());
    } else if (record.type >= 0xF018 && record.type <= 0xF117 && result.file.empty()) {
      result.file = PictureFileIn(record.whole);
    }
  });
  return result;
}

}  // namespace doc
