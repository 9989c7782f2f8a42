#include "alt_chunk.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "html_text.h"

namespace doc {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

Blocks TextParagraphs(std::string_view text) {
  Blocks blocks;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") != std::string_view::npos)
      blocks.emplace_back().content = Paragraph{{MakeText(std::string(line))}};
    start = end + 1;
  }
  return blocks;
}

}  // namespace

Blocks AltChunkBlocks(const std::string& bytes, std::string& unread_format) {
  std::string_view content = bytes;
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.remove_prefix(3);
  std::string_view head = content.substr(0, 1024);
  if (head.rfind("{\\rtf", 0) == 0) {
    unread_format = "RTF";
  } else if (head.rfind("PK\x03\x04", 0) == 0) {
    unread_format = "a Word package";
  } else if (ContainsNoCase(head, "MIME-Version:")) {
    unread_format = "a web archive (MHT)";
  } else if (ContainsNoCase(head, "<html") || ContainsNoCase(head, "<body") ||
             ContainsNoCase(head, "<!doctype html") || ContainsNoCase(head, "<p")) {
    return HtmlTextBlocks(content);
  } else if (content.find('\0') != std::string_view::npos) {
    unread_format = "an unknown binary format";
  } else {
    return TextParagraphs(content);
  }
  return {};
}

}  // namespace doc
