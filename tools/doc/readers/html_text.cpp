/*
 * Pulls plain paragraphs, headings and lists out of HTML bytes by scanning the text itself, with
 * no parser and no tree. HtmlTextBlocks reads the bytes as UTF-8, or as Latin-1 when they are not
 * valid UTF-8. It splits them into text, character references, comments and tags, and passes each
 * to a Builder. The Builder keeps a paragraph in progress and ends it at each block tag. Marks,
 * links and tables are not kept; cell text becomes paragraphs, and nested lists are flattened into
 * one.
 */
#include "html_text.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "../model_text.h"
#include "../xml_text.h"

namespace doc {
namespace {

// A result of 0xFFFD counts as invalid unless the bytes at that position are the encoding of
// U+FFFD itself.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    if (NextCodePoint(text, pos) == 0xFFFD && text.compare(start, 3, "\xEF\xBF\xBD") != 0)
      return false;
  }
  return true;
}

// Each byte becomes the code point of the same value. Byte 0xE9, for example, becomes é, written
// as two UTF-8 bytes.
std::string FromLatin1(std::string_view text) {
  std::string out;
  for (unsigned char c : text) AppendUtf8(out, c);
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// The character a reference stands for ("amp", "#233", "#xE9"), or 0.
char32_t ReferencedCharacter(const std::string& name) {
  if (name.size() > 1 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    char* end = nullptr;
    unsigned long code = std::strtoul(name.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
    bool valid = end != nullptr && *end == '\0' && code > 0 && code <= 0x10FFFF &&
                 (code < 0xD800 || code > 0xDFFF);
    return valid ? static_cast<char32_t>(code) : 0;
  }
  static const std::pair<const char*, char32_t> kNamed[] = {
      {"amp", U'&'},    {"lt", U'<'},     {"gt", U'>'},     {"quot", U'"'},   {"apos", U'\''},
      {"nbsp", 0xA0},   {"copy", U'©'},   {"reg", U'®'},    {"trade", U'™'},  {"hellip", U'…'},
      {"mdash", U'—'},  {"ndash", U'–'},  {"lsquo", U'‘'},  {"rsquo", U'’'},  {"ldquo", U'“'},
      {"rdquo", U'”'},  {"bull", U'•'},   {"middot", U'·'}, {"deg", U'°'},    {"euro", U'€'},
      {"pound", U'£'},  {"sect", U'§'},   {"para", U'¶'},   {"times", U'×'},  {"divide", U'÷'},
      {"laquo", U'«'},  {"raquo", U'»'},  {"shy", 0xAD},    {"eacute", U'é'}, {"egrave", U'è'},
      {"aacute", U'á'}, {"agrave", U'à'}, {"uuml", U'ü'},   {"ouml", U'ö'},   {"auml", U'ä'},
      {"szlig", U'ß'},  {"ccedil", U'ç'}, {"iacute", U'í'}, {"oacute", U'ó'}, {"uacute", U'ú'},
      {"ntilde", U'ñ'}};
  for (const auto& [known, character] : kNamed) {
    if (name == known) return character;
  }
  return 0;
}

// Gathers text into paragraphs, headings and list items as tags open and close.
class Builder {
 public:
  // White space at a paragraph's start is dropped, and a space is written only before the next
  // visible character, so none is ever left trailing. For example, "  a \n b " adds "a b" and
  // leaves a space pending.
  void AddText(std::string_view text) {
    for (char c : text) {
      bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
      if (space) {
        pending_space_ = !text_.empty() || !inlines_.empty();
      } else {
        if (pending_space_) text_ += ' ';
        pending_space_ = false;
        text_ += c;
      }
    }
  }
  void AddCharacter(char32_t c) {
    std::string utf8;
    AppendUtf8(utf8, c);
    AddText(utf8);
  }
  void LineBreak() {
    FlushText();
    inlines_.push_back(Inline{doc::LineBreak{}, 0, {}});
    pending_space_ = false;
  }

  // Tags that are neither br nor a block are ignored, but their content is still read. The heading
  // level is set after the previous paragraph ends, so it applies to the paragraph that follows.
  void OpenTag(const std::string& name) {
    if (name == "br") {
      LineBreak();
      return;
    }
    if (!IsBlock(name)) return;
    EndParagraph();
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
      heading_ = name[1] - '0';
    if (name == "ul" || name == "ol") lists_.push_back(name == "ol");
    if (name == "li") start_item_ = true;
  }
  // Once the last open list closes, the next list item starts a new List block.
  void CloseTag(const std::string& name) {
    if (!IsBlock(name)) return;
    EndParagraph();
    if ((name == "ul" || name == "ol") && !lists_.empty()) lists_.pop_back();
    if (lists_.empty()) filling_list_ = false;
  }

  Blocks Finish() {
    EndParagraph();
    return std::move(blocks_);
  }

 private:
  static bool IsBlock(const std::string& name) {
    return IsOneOf(name,
                   {"p",       "div",     "h1",     "h2",     "h3",      "h4",     "h5",
                    "h6",      "li",      "ul",     "ol",     "table",   "tr",     "td",
                    "th",      "dl",      "dt",     "dd",     "pre",     "hr",     "blockquote",
                    "section", "article", "header", "footer", "address", "center", "body"});
  }

  void FlushText() {
    if (!text_.empty()) inlines_.push_back(MakeText(std::move(text_)));
    text_.clear();
  }

  // Trailing line breaks are removed. The heading level and pending space reset even when the
  // paragraph is empty.
  void EndParagraph() {
    FlushText();
    while (!inlines_.empty() && std::holds_alternative<doc::LineBreak>(inlines_.back().content))
      inlines_.pop_back();
    int heading = heading_;
    heading_ = 0;
    pending_space_ = false;
    if (inlines_.empty()) return;
    Block block = heading > 0 ? Block{Heading{heading, std::move(inlines_)}}
                              : Block{Paragraph{std::move(inlines_)}};
    inlines_.clear();
    if (lists_.empty()) {
      blocks_.push_back(std::move(block));
      return;
    }
    // Items of nested lists join the outer list: the text and its order stay.
    if (!filling_list_) {
      List list;
      list.style = lists_.front() ? ListStyle::kDecimal : ListStyle::kBullet;
      blocks_.push_back(Block{std::move(list)});
      filling_list_ = true;
    }
    List& list = std::get<List>(blocks_.back().content);
    // A new item starts only when an li has opened since the last paragraph, so several paragraphs
    // in one li share an item. Text before the first li joins a new first item.
    if (start_item_ || list.items.empty()) list.items.emplace_back();
    start_item_ = false;
    list.items.back().blocks.push_back(std::move(block));
  }

  Blocks blocks_;
  Inlines inlines_;
  std::string text_;
  bool pending_space_ = false;
  int heading_ = 0;
  std::vector<bool> lists_;    // open lists, true for ordered
  bool filling_list_ = false;  // the last block is the list their items go to
  bool start_item_ = false;
};

// Where the element's closing tag starts, or the end of the page.
std::size_t ClosingTag(std::string_view html, std::size_t from, const std::string& name) {
  for (std::size_t at = html.find("</", from); at != std::string_view::npos;
       at = html.find("</", at + 2)) {
    if (Lower(html.substr(at + 2, name.size())) == name) return at;
  }
  return html.size();
}

// Elements whose content is not text of the page.
bool SkipsContent(const std::string& name) {
  return IsOneOf(name, {"script", "style", "head", "title", "template", "noscript"});
}

}  // namespace

Blocks HtmlTextBlocks(std::string_view bytes) {
  std::string converted = IsValidUtf8(bytes) ? std::string() : FromLatin1(bytes);
  std::string_view html = converted.empty() ? bytes : std::string_view(converted);
  Builder builder;
  std::size_t pos = 0;
  while (pos < html.size()) {
    std::size_t next = html.find_first_of("<&", pos);
    builder.AddText(html.substr(pos, next == std::string_view::npos ? next : next - pos));
    if (next == std::string_view::npos) break;
    pos = next;
    if (html[pos] == '&') {
      // A reference must end with ';' within 10 characters of the '&'. Otherwise, or when the name
      // is unknown, the '&' is kept as text and the scan goes on from the character after it.
      std::size_t end = html.find(';', pos);
      char32_t c = end != std::string_view::npos && end - pos <= 10
                       ? ReferencedCharacter(std::string(html.substr(pos + 1, end - pos - 1)))
                       : 0;
      if (c == 0) {
        builder.AddText("&");
        ++pos;
      } else {
        // Soft hyphens are dropped.
        if (c != 0xAD) builder.AddCharacter(c);
        pos = end + 1;
      }
      continue;
    }
    // A comment with no end skips the rest of the page.
    if (html.compare(pos, 4, "<!--") == 0) {
      std::size_t end = html.find("-->", pos + 4);
      pos = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    bool closing = pos + 1 < html.size() && html[pos + 1] == '/';
    std::size_t name_start = pos + (closing ? 2 : 1);
    std::size_t name_end = name_start;
    while (name_end < html.size() && (std::isalnum(static_cast<unsigned char>(html[name_end])) ||
                                      html[name_end] == ':' || html[name_end] == '-'))
      ++name_end;
    bool declaration =
        name_start < html.size() && (html[name_start] == '!' || html[name_start] == '?');
    // "a < b" keeps its '<' as text. Declarations such as "<!DOCTYPE" and "<?xml" are read as tags
    // with empty names, and Builder ignores those.
    if (name_end == name_start && !closing && !declaration) {
      builder.AddText("<");  // a "<" that opens no tag
      ++pos;
      continue;
    }
    // The end of the tag, past quoted attribute values.
    std::size_t end = name_end;
    char quote = 0;
    while (end < html.size() && (quote != 0 || html[end] != '>')) {
      if (quote == 0 && (html[end] == '"' || html[end] == '\'')) {
        quote = html[end];
      } else if (quote != 0 && html[end] == quote) {
        quote = 0;
      }
      ++end;
    }
    std::string name = Lower(html.substr(name_start, name_end - name_start));
    pos = end == html.size() ? end : end + 1;
    if (closing) {
      builder.CloseTag(name);
    } else if (SkipsContent(name)) {
      // Scanning resumes at the closing tag, which the next pass reads as a closing tag.
      pos = ClosingTag(html, pos, name);
    } else {
      builder.OpenTag(name);
    }
  }
  return builder.Finish();
}

}  // namespace doc
