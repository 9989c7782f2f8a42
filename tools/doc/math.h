// Equations in the document model: a tree of layout elements (fractions,
// scripts, radicals, large operators, fences, matrices, ...) over runs of
// text, close to what both Office Math and MathML describe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace doc {

enum class MathKind : std::uint8_t {
  kRow,             // children in sequence
  kRun,             // text: identifiers, numbers and operators as written
  kFraction,        // numerator, denominator
  kSubscript,       // base, subscript
  kSuperscript,     // base, superscript
  kSubSuperscript,  // base, subscript, superscript
  kPreScripts,      // base, subscript, superscript, both written before the base
  kRadical,         // degree (empty for a square root), radicand
  kLargeOperator,   // text: the operator (∑, ∫, ...); lower limit, upper limit, operand
  kDelimiters,      // text, closing, separator: the fences; children: the enclosed elements
  kMatrix,          // rows, each a kRow of cells
  kAccent,          // text: the accent (a combining mark such as U+0302); base
  kBar,             // base, with a line over it (over) or under it
  kFunction,        // name, argument
  kEquationArray,   // equations, one per line; "&" in their runs marks alignment points
  kGroupCharacter,  // text: the brace or arrow; base, with it over (over) or under it
  kLowerLimit,      // base, limit written under it
  kUpperLimit,      // base, limit written over it
  kBorderBox,       // base, framed
};

// How the letters of a run look. kDefault is the usual math look: single
// letters italic, words and digits upright. kText is ordinary text among math.
enum class MathStyle : std::uint8_t { kDefault, kPlain, kBold, kItalic, kBoldItalic, kText };
enum class MathFont : std::uint8_t {
  kRoman,
  kScript,
  kFraktur,
  kDoubleStruck,
  kSansSerif,
  kMonospace
};

enum class FractionLine : std::uint8_t {
  kBar,     // stacked, with a line
  kNone,    // stacked, no line (binomial coefficients)
  kSlash,   // side by side with a slanted line
  kLinear,  // inline, "a/b"
};

// One element of an equation. Every argument of a layout element is a kRow,
// in the order listed for its kind; an empty kRow is an argument left out.
struct MathNode {
  MathKind kind = MathKind::kRow;
  std::string text;
  std::string closing;                     // kDelimiters; empty for none
  std::string separator;                   // kDelimiters, between the enclosed elements
  MathStyle style = MathStyle::kDefault;   // kRun
  MathFont font = MathFont::kRoman;        // kRun
  FractionLine line = FractionLine::kBar;  // kFraction
  // kBar, kGroupCharacter: drawn over the base rather than under it;
  // kLargeOperator: limits over and under the operator rather than beside it.
  bool over = false;
  std::vector<MathNode> children;
};

// An equation: its elements in sequence. A display equation stands on a line
// of its own; an inline one flows with the text around it.
struct Math {
  std::vector<MathNode> nodes;
  bool display = false;
};

// Builders for readers and tests.
MathNode MathRun(std::string text, MathStyle style = MathStyle::kDefault);
MathNode MathRow(std::vector<MathNode> children);
// A layout element whose arguments are the given rows.
MathNode MathLayout(MathKind kind, std::vector<MathNode> arguments, std::string text = {});

// The argument at index, or an empty row when the node has fewer.
const MathNode& MathArgument(const MathNode& node, std::size_t index);
// True for an argument left out.
bool IsEmptyRow(const MathNode& row);

}  // namespace doc
