/*
 * Pulls the plain text out of a Word 6/95 WordDocument stream. The text range is read from two
 * header fields. Each byte is then sorted into field markers, paragraph ends, spacing or
 * Windows-1252 characters, and finished paragraphs are collected into a Document.
 */
#include "word6_reader.h"

#include <algorithm>
#include <vector>

#include "../xml_text.h"
#include "legacy_text.h"

namespace doc {

bool IsFastSavedWord6(const ByteView& stream) {
  return (stream.U16(0x0A) & 0x0004) != 0;
}

Document ReadWord6Text(const ByteView& stream) {
  std::uint32_t start = stream.U32(0x18);
  std::uint32_t length = stream.U32(0x34);
  ByteView text = stream.Sub(start, length);
  Document document;
  std::string paragraph;
  std::vector<bool> fields;  // per open field: still in its instruction
  auto end_paragraph = [&] {
    // A paragraph of only spaces and tabs is not kept, but it is still cleared.
    if (paragraph.find_first_not_of(" \t") != std::string::npos) {
      Block& block = document.blocks.emplace_back();
      block.content.emplace<Paragraph>().content.push_back(MakeText(std::move(paragraph)));
    }
    paragraph.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = text.U8(i);
    // Fields: keep the result, leave out the instruction.
    if (c == 0x13) {
      fields.push_back(true);
    } else if (c == 0x14 && !fields.empty()) {
      fields.back() = false;
    } else if (c == 0x15 && !fields.empty()) {
      fields.pop_back();
    } else if (std::find(fields.begin(), fields.end(), true) != fields.end()) {
      continue;
    } else if (c == 0x0D || c == 0x07 || c == 0x0C) {
      end_paragraph();
    } else if (c == 0x0B || c == 0x09) {
      paragraph += ' ';
    } else if (c >= 0x20) {
      AppendUtf8(paragraph, FromWindows1252(c));
    }
  }
  end_paragraph();
  return document;
}

}  // namespace doc
