// What the field codes of Word documents (DOCX, RTF, legacy .doc) mean to
// a reader: where a HYPERLINK field points, which fields are a table of
// contents, and the stack of fields a reader is inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace doc {

// The link target of a HYPERLINK field instruction ("https://…", "#anchor",
// "file.doc#anchor"), or empty.
std::string HyperlinkFieldTarget(const std::string& instruction);

// True for a TOC field instruction (TOC \o "1-3" \h): a table of contents,
// which a book's navigation replaces.
bool IsTableOfContentsField(const std::string& instruction);

// The fields a reader is inside. Each gathers its instruction until its
// separator; then its result is read: as a link for HYPERLINK, left out for
// a table of contents. Every question is answered at once, however deeply
// fields nest.
class FieldStack {
 public:
  void Begin();
  // The innermost field's instruction is complete; its result follows.
  void Separate();
  void End();
  // Adds to the innermost field's instruction (up to a few thousand bytes).
  void AddToInstruction(std::string_view text);

  bool InInstruction() const { return !fields_.empty() && !fields_.back().in_result; }
  bool InDroppedResult() const { return dropped_ > 0; }
  // The link of the innermost field whose result is being read, or empty.
  const std::string& Link() const;

 private:
  struct Field {
    std::string instruction;
    bool in_result = false;
    std::string link;
    bool drops_result = false;
  };
  std::vector<Field> fields_;
  std::vector<std::size_t> linking_;  // indices of fields_ in a result with a link
  int dropped_ = 0;                   // fields_ in a result that is left out
};

}  // namespace doc
