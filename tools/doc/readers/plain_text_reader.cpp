/*
 * Turns the bytes of a text file into paragraphs. The bytes are decoded to UTF-8, every line end
 * is turned into LF, and the lines are then read one by one: non-blank lines join with single
 * spaces into the open paragraph, while a blank line, a form feed or the end of the text closes
 * it.
 */
#include "plain_text_reader.h"

#include "../doc_error.h"
#include "code_page.h"
#include "reader_limits.h"
#include "text_decoding.h"

namespace doc {

Document ReadPlainText(std::string_view bytes, const std::string& display_name) {
  CodePageDecoder decoder;
  std::string text = DecodeUnknownText(bytes, decoder);
  // Lines end in LF, CR LF or, in old Mac files, CR alone.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Compacts in place: "a\r\nb\rc" becomes "a\nb\nc"; the CR of a CR LF pair is dropped and a
    // lone CR becomes LF.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    text[kept++] = text[i] == '\r' ? '\n' : text[i];
  }
  text.resize(kept);
  Document document;
  std::string paragraph;
  auto end_paragraph = [&] {
    if (paragraph.empty()) return;
    // The limit is checked before each paragraph is added, so a file of endless short paragraphs
    // fails early instead of filling memory.
    if (document.blocks.size() >= kMaxModelElements) {
      throw DocError(ExitCode::kBadInput,
                     display_name + ": has more paragraphs than any real document");
    }
    Paragraph& added = document.blocks.emplace_back().content.emplace<Paragraph>();
    added.content.push_back(MakeText(std::move(paragraph)));
    paragraph.clear();
  };
  std::size_t start = 0;
  // Using <= also reads the line after the last LF; after a final LF that line is empty and just
  // closes the paragraph.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // A form feed starts a new page, and so a new paragraph.
    if (line.find('\f') != std::string_view::npos) end_paragraph();
    // The character set includes \f, so a line of only a form feed counts as blank.
    std::size_t first = line.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos) {
      end_paragraph();
      continue;
    }
    // Trims both ends, so "  two words \t" adds "two words".
    std::string_view words = line.substr(first, line.find_last_not_of(" \t\r\f\v") + 1 - first);
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += words;
  }
  end_paragraph();
  return document;
}

}  // namespace doc
