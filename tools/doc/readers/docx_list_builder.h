// Gathers numbered paragraphs into nested List blocks.
#pragma once

#include <optional>
#include <vector>

#include "../model.h"
#include "docx_numbering.h"

namespace doc {

class DocxListBuilder {
 public:
  explicit DocxListBuilder(DocxNumbering& numbering) : numbering_(numbering) {}

  // Adds one list item (its paragraph and what belongs to it) of list num_id
  // at level; a finished list goes to out first.
  void AddItem(int num_id, int level, Blocks item, Blocks& out);
  // Appends a block to the current item (an image or table inside an item).
  bool AppendToItem(Block block);
  // Ends the open list, appending it to out.
  void Close(Blocks& out);
  bool open() const { return top_.has_value(); }

 private:
  struct Open {
    int num_id;
    int level;
    List* list;
  };
  List NewList(int num_id, int level, int number) const;

  DocxNumbering& numbering_;
  std::optional<List> top_;
  std::vector<Open> stack_;
};

}  // namespace doc
