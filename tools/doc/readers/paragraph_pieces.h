// The pieces of the paragraph a reader is reading: runs of text (joined
// while their marks and link stay the same), breaks, note references and
// anchors, and the blocks that stand inside it (pictures, page breaks),
// which split its text into segments.
#pragma once

#include <string>
#include <string_view>

#include "../model.h"

namespace doc {

class ParagraphPieces {
 public:
  // Returns true when the text started a new run (for counting elements).
  bool AddText(std::string_view text, Marks marks, const std::string& link);
  void AddInline(Inline piece);
  void AddBlock(Block block);
  bool empty() const { return pieces_.empty() && current_.empty(); }
  // The segment being read.
  const Inlines& current() const { return current_; }
  // Paragraph segments and the blocks between them, in reading order; the
  // paragraph starts afresh.
  Blocks Take();

 private:
  void EndSegment();

  Blocks pieces_;
  Inlines current_;
};

}  // namespace doc
