// The style sheet of a Word 97-2003 file: each style's name and the
// properties it gives, resolved through the chain of styles it is based on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "byte_view.h"
#include "doc_properties.h"
#include "style_roles.h"

namespace doc {

struct DocParagraphStyle {
  ParagraphRole role = ParagraphRole::kBody;
  int heading_level = 0;  // 1 to 6 for kHeading
  Pap pap;
  Chp chp;
};

class DocStyleSheet {
 public:
  DocStyleSheet() = default;
  // Reads the STSH structure. Throws DamagedData when it is malformed.
  explicit DocStyleSheet(const ByteView& style_sheet);

  // A paragraph style by its index; an unknown index gives the default style.
  const DocParagraphStyle& Paragraph(std::uint16_t index) const;
  // `base` with the character style `index` laid over it (its chain's
  // toggles all taken against `base`).
  Chp WithCharacterStyle(const Chp& base, std::uint16_t index) const;
  bool IsCodeCharacterStyle(std::uint16_t index) const;

 private:
  struct Style {
    std::string name;        // in lower case
    int identifier = 0xFFE;  // sti: 1 to 9 for "heading 1" to "heading 9" in any language
    int kind = 0;            // 1 paragraph, 2 character
    std::uint16_t base = 0xFFF;
    ByteView paragraph_sprms, character_sprms;
  };
  const DocParagraphStyle& Resolve(std::uint16_t index, int depth);
  const std::string& CharacterChain(std::uint16_t index, int depth);

  std::vector<Style> styles_;
  std::vector<DocParagraphStyle> paragraph_styles_;
  std::vector<bool> resolved_;
  // Each character style's chain, as one sprm list, once it is known.
  std::vector<std::optional<std::string>> character_chains_;
  DocParagraphStyle default_style_;
};

}  // namespace doc
