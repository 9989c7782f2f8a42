/*
 * Chooses the title a reader sees. The PDF's own title is kept, trimmed, unless it has no letter
 * or matches a file name, a path or a program's default title. Otherwise the first level-1 heading
 * wins, then the first heading of any level, then the PDF's file name without its extension. Each
 * regex is static, so it is compiled once and reused on every call.
 */
#include "document_title.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

#include "model_text.h"

namespace pdf {

namespace {

// Strips spaces, tabs, CR and LF from both ends; all-whitespace input gives an empty string.
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A file name with the extension of a document, picture or print format.
bool IsFileName(const std::string& s) {
  // regex_match must cover the whole string and icase lets "Report.PDF" match, so the extension
  // has to end the title.
  static const std::regex name(
      R"(.*\.(pdf|docx?|dotx?|odt|ott|rtf|txt|tex|dvi|e?ps|indd|qxd|pub|pptx?|odp|key|xlsx?|ods|html?|xml|md|pages|wpd|jpe?g|png|tiff?|gif|bmp|psd|ai|svg)$)",
      std::regex::icase);
  return std::regex_match(s, name);
}

// A path: from a drive, the root or a share, or separators without a space.
bool IsPath(const std::string& s) {
  static const std::regex rooted(R"(^([a-z]:[\\/]|/|\\\\|file:).*)", std::regex::icase);
  // Without a leading root, a slash or backslash makes a path only when there is no space:
  // "work/a" counts, "and/or more" does not.
  bool separated = s.find('/') != std::string::npos || s.find('\\') != std::string::npos;
  return std::regex_match(s, rooted) || (separated && s.find(' ') == std::string::npos);
}

// Titles programs give documents nobody named.
bool IsProgramDefault(const std::string& lowered) {
  // The trailing "[ _-]*\d*" also catches numbered defaults such as "untitled 2" or "document_3".
  // Matching runs on lowered text, so patterns are lowercase.
  static const std::regex defaults(
      R"(^(untitled|no ?title|title|document|presentation|powerpoint presentation|slide|)"
      R"(noname|unknown|default|new document|blank|page|)"
      R"((adobe|microsoft|ms) [a-z ]*(pdf|document|presentation|word|powerpoint|excel|)"
      R"(photoshop|illustrator|indesign|acrobat)))"
      R"([ _-]*\d*$)");
  // A program's name before the file's: "Microsoft Word - report.docx".
  static const std::regex program_and_file(R"(^(microsoft|ms|adobe) [a-z ]+ - .*)");
  return std::regex_match(lowered, defaults) || std::regex_match(lowered, program_and_file);
}

std::string FirstHeading(const doc::Blocks& blocks, bool top_level_only) {
  for (const doc::Block& b : blocks) {
    auto* h = std::get_if<doc::Heading>(&b.content);
    if (!h || (top_level_only && h->level != 1)) continue;
    std::string text = Trimmed(doc::PlainText(h->content));
    if (!text.empty()) return text;
  }
  return {};
}

}  // namespace

bool IsPlaceholderTitle(const std::string& title) {
  std::string t = Trimmed(title);
  bool has_letter =
      std::any_of(t.begin(), t.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
  return !has_letter || IsFileName(t) || IsPath(t) || IsProgramDefault(Lowered(t));
}

std::string DocumentTitle(const std::string& pdf_title, const doc::Blocks& blocks,
                          const std::string& pdf_path) {
  if (!IsPlaceholderTitle(pdf_title)) return Trimmed(pdf_title);
  for (bool top_level_only : {true, false}) {
    std::string heading = FirstHeading(blocks, top_level_only);
    if (!heading.empty()) return heading;
  }
  // stem() drops the directory and only the last extension: "/x/report.v2.pdf" gives "report.v2".
  return std::filesystem::path(pdf_path).stem().string();
}

}  // namespace pdf
