/*
 * Interprets Word field instructions and tracks the fields a reader is inside. FieldStack keeps
 * one entry per open field, which AddToInstruction fills until Separate classifies it with
 * HyperlinkFieldTarget and IsTableOfContentsField. linking_ and dropped_ are updated at that point
 * and undone in End, which keeps Link and InDroppedResult in step with the stack.
 */
#include "word_fields.h"

#include <strings.h>

namespace doc {
namespace {

constexpr std::size_t kMaxInstruction = 4096;

std::string Trimmed(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

// Field names are not case-sensitive.
bool IsTableOfContentsField(const std::string& instruction) {
  std::string text = Trimmed(instruction);
  // This matches "TOC", "toc \o" and "TOC\h", but not a longer name such as "TOCX".
  return text.size() >= 3 && strncasecmp(text.c_str(), "TOC", 3) == 0 &&
         (text.size() == 3 || text[3] == ' ' || text[3] == '\\');
}

std::string HyperlinkFieldTarget(const std::string& instruction) {
  std::string text = Trimmed(instruction);
  // Unlike TOC, the HYPERLINK name is matched case-sensitively.
  if (text.rfind("HYPERLINK", 0) != 0) return {};
  std::string target, anchor;
  std::size_t pos = 9;
  bool next_is_anchor = false;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    std::string token;
    if (text[pos] == '"') {
      std::size_t end = text.find('"', pos + 1);
      token = text.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
      pos = end == std::string::npos ? text.size() : end + 1;
    } else {
      std::size_t end = text.find(' ', pos);
      token = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? text.size() : end;
      if (token == "\\l") {
        next_is_anchor = true;
        continue;
      }
      if (token.size() == 2 && token[0] == '\\') {
        ++pos;  // a switch with an argument we do not need (\o "tip", \t "frame")
        while (pos < text.size() && text[pos] == ' ') ++pos;
        // With an unclosed quote, find returns npos, which wraps to 0 after the +1; the next line
        // then moves pos to the end.
        if (pos < text.size() && text[pos] == '"') pos = text.find('"', pos + 1) + 1;
        if (pos == 0) pos = text.size();
        continue;
      }
    }
    if (next_is_anchor) {
      anchor = token;
      next_is_anchor = false;
    } else if (target.empty()) {
      target = token;
    }
  }
  // Example: HYPERLINK "doc.doc" \l "part" gives "doc.doc#part", and HYPERLINK \l "_Top" on its
  // own gives "#_Top".
  if (!anchor.empty()) return target.empty() ? "#" + anchor : target + "#" + anchor;
  return target;
}

void FieldStack::Begin() {
  fields_.emplace_back();
}

void FieldStack::Separate() {
  if (!InInstruction()) return;
  Field& field = fields_.back();
  field.in_result = true;
  field.link = HyperlinkFieldTarget(field.instruction);
  field.drops_result = IsTableOfContentsField(field.instruction);
  if (!field.link.empty()) linking_.push_back(fields_.size() - 1);
  if (field.drops_result) ++dropped_;
}

void FieldStack::End() {
  if (fields_.empty()) return;
  // Indices in linking_ grow with depth, so the innermost field's index is last if that field has
  // a link.
  if (!linking_.empty() && linking_.back() == fields_.size() - 1) linking_.pop_back();
  if (fields_.back().drops_result) --dropped_;
  fields_.pop_back();
}

void FieldStack::AddToInstruction(std::string_view text) {
  // The limit is checked before appending, so a single addition can run past it by its own length.
  if (InInstruction() && fields_.back().instruction.size() < kMaxInstruction)
    fields_.back().instruction += text;
}

const std::string& FieldStack::Link() const {
  static const std::string kNone;
  return linking_.empty() ? kNone : fields_[linking_.back()].link;
}

}  // namespace doc
