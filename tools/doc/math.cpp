/*
 * Builders that readers and tests use to assemble MathNode trees, and accessors that read
 * arguments without bounds checks.
 */
#include "math.h"

namespace doc {

MathNode MathRun(std::string text, MathStyle style) {
  MathNode run;
  run.kind = MathKind::kRun;
  run.text = std::move(text);
  run.style = style;
  return run;
}

MathNode MathRow(std::vector<MathNode> children) {
  MathNode row;
  row.children = std::move(children);
  return row;
}

MathNode MathLayout(MathKind kind, std::vector<MathNode> arguments, std::string text) {
  MathNode node;
  node.kind = kind;
  node.text = std::move(text);
  node.children = std::move(arguments);
  return node;
}

// A shared static empty row stands in for any missing argument, so the returned reference stays
// valid for the whole program.
const MathNode& MathArgument(const MathNode& node, std::size_t index) {
  static const MathNode kEmpty;
  return index < node.children.size() ? node.children[index] : kEmpty;
}

// Only a childless kRow counts; a kRun with empty text does not.
bool IsEmptyRow(const MathNode& row) {
  return row.kind == MathKind::kRow && row.children.empty();
}

}  // namespace doc
