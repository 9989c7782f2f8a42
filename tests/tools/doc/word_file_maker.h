// Compound files and Word 97-2003 binary documents made in code, for the
// tests of the .doc reader and its benchmark: each structure as Word writes
// it, and any of them open to damage on purpose.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace doc_test {

// A compound file with these streams in its root storage; streams under
// 4096 bytes go into the mini stream, as Word puts them. The offsets tell
// where the allocation table and each directory entry are, for tests that
// damage them.
struct MadeCompoundFile {
  std::string bytes;
  std::size_t table_offset = 0;                       // of the first allocation table sector
  std::map<std::string, std::size_t> entry_offset;    // of each stream's directory entry
  std::map<std::string, std::uint32_t> first_sector;  // of each stream in the regular sectors
};
MadeCompoundFile MakeCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams);

// Little-endian bytes.
std::string U16(std::uint32_t value);
std::string U32(std::uint32_t value);
// One sprm with its operand bytes (a variable operand gets its size byte).
std::string Sprm(std::uint16_t code, const std::string& operand);
std::string Sprm8(std::uint16_t code, std::uint8_t value);
std::string Sprm16(std::uint16_t code, std::uint16_t value);

// A style of the style sheet. kind 1 is a paragraph style, 2 a character style.
struct StyleEntry {
  std::string name;
  int identifier = 0xFFE;  // sti: 0 Normal, 1 to 9 headings
  int kind = 1;
  std::uint16_t base = 0xFFF;
  std::string paragraph_sprms, character_sprms;
};
// The style sheet (STSH): Normal and the default paragraph font first, then
// these at indices 2, 3, ...
std::string StyleSheet(const std::vector<StyleEntry>& styles);

// One override entry of the list tables (a paragraph's ilfo is its index
// + 1) with the start values it overrides, and the list definition it uses:
// a number format (nfc) and start per level, number text "1." ("%1." in
// DOCX terms) or a bullet. Entries with the same id share one definition,
// written with the first of them.
struct ListEntry {
  std::vector<std::pair<std::uint8_t, int>> levels;  // nfc, start
  std::map<int, int> start_overrides;
  std::uint32_t id = 0;  // 0: its index + 1
};
// The list table with its levels (PlfLst and LVLs), and the override table (PlfLfo).
std::pair<std::string, std::string> ListTables(const std::vector<ListEntry>& lists);

// OfficeArt drawing records, as Word keeps pictures and shapes.
std::string ArtRecord(std::uint16_t version_and_instance, std::uint16_t type,
                      const std::string& body);
// A shape container: its id and its properties (plain values, then complex
// ones: a description is property 0x0381 with UTF-16 text).
std::string ArtShape(std::uint32_t id,
                     const std::vector<std::pair<std::uint16_t, std::uint32_t>>& properties,
                     const std::u16string& description = u"");
// A picture store entry holding a PNG or JPEG file.
std::string ArtStoreEntry(const std::string& image);
// The drawing data of the table stream: a picture store with these entries
// and the body's drawing with these shapes.
std::string ArtDrawings(const std::vector<std::string>& store_entries,
                        const std::vector<std::string>& shapes);
// A picture set in the text, as it sits in the Data stream: the picture
// header (size in twips) and a shape that shows the image from its own store
// entry. Word's horizontal line is such a picture with the rule flag and no image.
std::string InlinePictureData(const std::string& image, const std::u16string& description,
                              int width_twips, int height_twips, bool horizontal_rule = false);

// A summary information stream with these string properties (2 title,
// 3 subject, 4 author, 5 keywords, 6 comments) in Windows-1252.
std::string SummaryInformationStream(const std::map<std::uint32_t, std::string>& strings);

// A Word 97-2003 document: its text (every story in order, with Word's
// control characters: \r paragraph marks, \a cell marks, 0x13 to 0x15
// fields, 0x01 pictures, ...) and the properties of its pieces.
struct WordFileParts {
  std::u16string text;
  // Lengths of body, footnotes, headers, macros, comments, endnotes, text
  // boxes and header text boxes; all zero: the whole text is the body.
  std::uint32_t story_lengths[8] = {};
  struct Span {
    std::uint32_t start = 0, end = 0;
    std::string sprms;
  };
  std::vector<Span> characters;  // character sprms for text ranges
  struct ParagraphFormat {
    std::uint32_t mark = 0;  // the paragraph mark's position
    std::uint16_t style = 0;
    std::string sprms;
  };
  std::vector<ParagraphFormat> paragraphs;  // others get style 0 and no sprms
  // The text cut into pieces at these positions (0 first); each piece is
  // 8-bit when all its characters fit in Windows-1252 unless utf16 says so.
  std::vector<std::uint32_t> piece_starts{0};
  bool utf16 = false;
  bool pieces_reversed = false;                // a fast save: later pieces earlier in the stream
  std::vector<std::uint16_t> piece_modifiers;  // per piece, the Prm (0: none)
  std::vector<std::string> property_lists;     // the Clx's Prc lists
  std::map<std::size_t, std::string> tables;   // FIB table index -> its bytes
  std::vector<std::pair<std::string, std::string>> other_streams;  // Data, summary, ...
  std::uint16_t version = 0x00C1;
  bool encrypted = false;
};
std::string MakeWordFile(const WordFileParts& file_parts);

// The WordDocument and table streams of MakeWordFile, before they go into
// a compound file.
std::pair<std::string, std::string> MakeWordStreams(const WordFileParts& file_parts);

}  // namespace doc_test
