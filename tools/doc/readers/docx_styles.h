// The styles of a DOCX document, resolved through their basedOn chains into
// what the reader needs: block roles and character formatting.
#pragma once

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "../model.h"
#include "docx_languages.h"
#include "style_roles.h"

namespace doc {

// Character formatting with "not said" kept apart from "off", so that the
// layers (defaults, paragraph style, character style, direct) can be stacked.
struct RunFormat {
  std::optional<bool> bold, italic, underline, strike, small_caps, all_caps, hidden, monospace;
  std::optional<int> vertical;  // 0 baseline, 1 superscript, -1 subscript

  // Reads a w:rPr element.
  static RunFormat FromProperties(pugi::xml_node run_properties);
  // This format with `over` laid on top of it.
  RunFormat Overlaid(const RunFormat& over) const;
  Marks ToMarks() const;
};

struct NumberingReference {
  int num_id = 0;  // 0: numbering switched off
  int level = 0;
};

struct ParagraphStyleInfo {
  ParagraphRole role = ParagraphRole::kBody;
  int heading_level = 0;  // 1 to 6 for kHeading
  std::optional<NumberingReference> numbering;
  RunFormat run;                      // document defaults and the style chain together
  RunLanguages languages;             // the same for the languages of its runs
  std::optional<bool> right_to_left;  // w:bidi: the paragraph runs right to left
  bool table_of_contents = false;     // "toc 1" ... entries
};

class DocxStyles {
 public:
  DocxStyles() = default;
  // styles may be empty (no styles part).
  explicit DocxStyles(pugi::xml_node styles);

  // For a paragraph style id ("" for the default paragraph style).
  const ParagraphStyleInfo& Paragraph(const std::string& style_id) const;
  // Formatting of a character style id, through its chain (without defaults).
  RunFormat Character(const std::string& style_id) const;
  // The run languages of a character style id, through its chain.
  RunLanguages CharacterLanguages(const std::string& style_id) const;
  bool IsCodeCharacterStyle(const std::string& style_id) const;
  // Formatting of the document defaults.
  const RunFormat& defaults() const { return defaults_; }
  // The language of the document defaults, or empty.
  const std::string& default_language() const { return default_language_; }

 private:
  struct Style {
    std::string type, name, based_on;
    pugi::xml_node node;
  };
  ParagraphStyleInfo Resolve(const std::string& style_id, int depth) const;
  RunFormat CharacterChain(const std::string& style_id, int depth) const;

  std::map<std::string, Style> styles_;
  std::string default_paragraph_style_;
  RunFormat defaults_;
  RunLanguages default_languages_;
  std::string default_language_;
  mutable std::map<std::string, ParagraphStyleInfo> resolved_;
};

// Lays a w:numPr element over a numbering reference (either part may be absent).
void LayNumbering(pugi::xml_node numbering_properties,
                  std::optional<NumberingReference>& numbering);

// True for font names of fixed-pitch families (Courier, Consolas, "... Mono").
bool IsMonospaceFont(const std::string& font);

}  // namespace doc
