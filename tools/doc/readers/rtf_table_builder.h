// Tables of an RTF file: the row definitions (\trowd ... \cellx) and the
// cells and rows as they are read, made into a model table whose column
// spans come from where the cells' edges fall and whose merged cells are
// joined.
#pragma once

#include <vector>

#include "../model.h"
#include "rtf_tokenizer.h"

namespace doc {

struct RtfCellDefinition {
  int right = 0;                                       // \cellxN: the cell's right edge in twips
  bool merge_first = false, merge_next = false;        // \clmgf, \clmrg
  bool vertical_first = false, vertical_next = false;  // \clvmgf, \clvmrg
};

struct RtfRowDefinition {
  int left = 0;  // \trleftN
  bool header = false;
  std::vector<RtfCellDefinition> cells;
  RtfCellDefinition pending;  // flags read for the next \cellx

  // Applies a row or cell definition word (\trowd, \cellx, \clvmgf, \trhdr,
  // ...) and returns true, or returns false when the word is not one.
  bool Apply(const RtfToken& word);
};

class RtfTableBuilder {
 public:
  void AddCell(Blocks blocks);
  // Ends the row with the cells added since the last one.
  void EndRow(const RtfRowDefinition& definition);
  bool empty() const { return rows_.empty() && cells_.empty(); }
  // The table; cells after the last row end make a row of their own.
  Table Build();

 private:
  struct Cell {
    Blocks blocks;
    RtfCellDefinition definition;
    int left = 0;
    bool placed = false;  // its edges are known
  };
  struct Row {
    std::vector<Cell> cells;
    bool header = false;
  };
  static void JoinHorizontalMerges(Row& row);

  std::vector<Row> rows_;
  std::vector<Blocks> cells_;
};

}  // namespace doc
