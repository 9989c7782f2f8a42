/*
 * Converts a math node tree into presentation MathML. AppendMathMl writes the math element, with a
 * linear text form as its alttext, and hands the nodes to MathMlWriter, whose Node dispatches on
 * each node's kind. Each layout element takes its operands through Argument, which makes every
 * operand exactly one element. Run splits text runs into mi, mn, mo and mtext tokens. The writer's
 * only state, in_function_name_, keeps function names whole while Function writes them.
 */
#include "mathml_writer.h"

#include <algorithm>
#include <string_view>

#include "../math_text.h"
#include "../xml_text.h"

namespace doc {
namespace {

// The mathvariant of letters in a style and font, or empty for the default
// (italic single letters, upright words).
std::string Variant(MathStyle style, MathFont font, bool single_letter) {
  // In the default style a single letter gives "" because mi already shows one letter in italic,
  // and a word also gives "", so it stays upright; an italic word needs "italic", and a plain or
  // text single letter needs "normal".
  bool bold = style == MathStyle::kBold || style == MathStyle::kBoldItalic;
  bool italic = style == MathStyle::kItalic || style == MathStyle::kBoldItalic ||
                (style == MathStyle::kDefault && single_letter);
  switch (font) {
    case MathFont::kRoman:
      if (bold) return italic ? "bold-italic" : "bold";
      if (style == MathStyle::kPlain || style == MathStyle::kText)
        return single_letter ? "normal" : "";
      return italic && !single_letter ? "italic" : "";
    case MathFont::kScript:
      return bold ? "bold-script" : "script";
    case MathFont::kFraktur:
      return bold ? "bold-fraktur" : "fraktur";
    case MathFont::kDoubleStruck:
      return "double-struck";
    case MathFont::kSansSerif:
      if (bold) return italic ? "sans-serif-bold-italic" : "bold-sans-serif";
      return italic ? "sans-serif-italic" : "sans-serif";
    case MathFont::kMonospace:
      return "monospace";
  }
  return {};
}

// Symbols that stand for quantities rather than operations.
bool IsIdentifierSymbol(char32_t c) {
  // Run writes these as mi rather than mo.
  return c == U'∞' || c == U'∂' || c == U'∅' || c == U'∇' || c == U'…' || c == U'⋯';
}

std::string SpacingAccents(const std::string& text) {
  std::string out;
  // Each code point is replaced by its SpacingAccent form before it goes into the accent's mo.
  for (std::size_t pos = 0; pos < text.size();)
    AppendUtf8(out, SpacingAccent(NextCodePoint(text, pos)));
  return out;
}

class MathMlWriter {
 public:
  // Appends the nodes as sibling elements and returns how many there were.
  int Nodes(const std::vector<MathNode>& nodes, std::string& out) {
    int count = 0;
    // The count is of elements written, so a row contributes the count of its children rather than
    // one.
    for (const MathNode& node : nodes) count += Node(node, out);
    return count;
  }

  // One element for an argument: an mrow around several, an empty mrow for none.
  void Argument(const MathNode& row, std::string& out) {
    std::string inner;
    int count = Node(row, inner);
    // MathML layout elements take a fixed number of children, so each argument must be exactly one
    // element: one is passed through, none become an empty mrow, and several are wrapped in an
    // mrow.
    if (count == 1) {
      out += inner;
    } else if (count == 0) {
      out += "<mrow/> ";
    } else {
      out += "<mrow> " + inner + "</mrow> ";
    }
  }

 private:
  int Node(const MathNode& node, std::string& out) {
    switch (node.kind) {
      case MathKind::kRow:
        // A row writes no element of its own; its children are counted in its place.
        return Nodes(node.children, out);
      case MathKind::kRun:
        return Run(node, out);
      case MathKind::kFraction:
        Fraction(node, out);
        return 1;
      case MathKind::kSubscript:
        Layout("msub", node, {0, 1}, out);
        return 1;
      case MathKind::kSuperscript:
        Layout("msup", node, {0, 1}, out);
        return 1;
      case MathKind::kSubSuperscript:
        Layout("msubsup", node, {0, 1, 2}, out);
        return 1;
      case MathKind::kPreScripts:
        out += "<mmultiscripts> ";
        Argument(MathArgument(node, 0), out);
        out += "<mprescripts/> ";
        Argument(MathArgument(node, 1), out);
        Argument(MathArgument(node, 2), out);
        out += "</mmultiscripts> ";
        return 1;
      case MathKind::kRadical:
        // Argument 0 is the degree. Without one, a square root is written, and msqrt accepts any
        // number of children, so no mrow is needed.
        if (IsEmptyRow(MathArgument(node, 0))) {
          out += "<msqrt> ";
          Nodes(MathArgument(node, 1).children, out);
          out += "</msqrt> ";
        } else {
          // mroot takes the base before the index, the reverse of the node's argument order.
          Layout("mroot", node, {1, 0}, out);
        }
        return 1;
      case MathKind::kLargeOperator:
        LargeOperator(node, out);
        return 1;
      case MathKind::kDelimiters:
        Delimiters(node, out);
        return 1;
      case MathKind::kMatrix:
        Table(node.children, "", out);
        return 1;
      case MathKind::kAccent:
        out += "<mover accent=\"true\"> ";
        Argument(MathArgument(node, 0), out);
        Operator(SpacingAccents(node.text), "", out);
        out += "</mover> ";
        return 1;
      case MathKind::kBar:
        out += node.over ? "<mover accent=\"true\"> " : "<munder accentunder=\"true\"> ";
        Argument(MathArgument(node, 0), out);
        // The low line is the one line that common math fonts stretch to the
        // width of the base, over it as well as under it.
        Operator("\u0332", " stretchy=\"true\"", out);
        out += node.over ? "</mover> " : "</munder> ";
        return 1;
      case MathKind::kFunction:
        Function(node, out);
        return 1;
      case MathKind::kEquationArray:
        EquationArray(node, out);
        return 1;
      case MathKind::kGroupCharacter:
        out += node.over ? "<mover> " : "<munder> ";
        Argument(MathArgument(node, 0), out);
        Operator(node.text, "", out);
        out += node.over ? "</mover> " : "</munder> ";
        return 1;
      case MathKind::kLowerLimit:
        Layout("munder", node, {0, 1}, out);
        return 1;
      case MathKind::kUpperLimit:
        Layout("mover", node, {0, 1}, out);
        return 1;
      case MathKind::kBorderBox:
        out += "<menclose notation=\"box\"> ";
        Nodes(MathArgument(node, 0).children, out);
        out += "</menclose> ";
        return 1;
    }
    // Reached only for a kind not handled above, which writes nothing and counts as zero elements.
    return 0;
  }

  // An element whose children are the node's arguments in the given order.
  void Layout(const char* tag, const MathNode& node, std::initializer_list<std::size_t> order,
              std::string& out) {
    out += std::string("<") + tag + "> ";
    for (std::size_t index : order) Argument(MathArgument(node, index), out);
    out += std::string("</") + tag + "> ";
  }

  static void Token(const char* tag, std::string_view text, const std::string& variant,
                    std::string& out) {
    out += std::string("<") + tag;
    if (!variant.empty()) out += " mathvariant=\"" + variant + "\"";
    out += ">";
    AppendXmlEscaped(out, text);
    out += std::string("</") + tag + ">";
  }

  static void Operator(std::string_view text, const char* attributes, std::string& out) {
    out += std::string("<mo") + attributes + ">";
    AppendXmlEscaped(out, text);
    out += "</mo> ";
  }

  // A run split into identifiers, numbers and operators.
  int Run(const MathNode& run, std::string& out) {
    const std::string& text = run.text;
    // A text-style run becomes one mtext, whatever characters it holds.
    if (run.style == MathStyle::kText) {
      // Spaces at the ends of a token are not shown; no-break spaces are.
      std::string shown;
      // For example " if " keeps both of its spaces visible.
      for (char c : text) shown += c == ' ' ? std::string("\u00A0") : std::string(1, c);
      Token("mtext", shown, "", out);
      out += ' ';
      return 1;
    }
    // Words stay whole in function names and in upright or bold text.
    bool whole_words =
        in_function_name_ || (run.style != MathStyle::kDefault && run.style != MathStyle::kItalic);
    int count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t start = pos;
      char32_t c = NextCodePoint(text, pos);
      MathCharClass kind = ClassOf(c);
      // Spaces between tokens are dropped; the tokens themselves carry MathML spacing.
      if (kind == MathCharClass::kSpace) continue;
      if (kind == MathCharClass::kDigit) {
        // Digits with the decimal marks between them.
        while (pos < text.size()) {
          std::size_t next = pos;
          char32_t d = NextCodePoint(text, next);
          // A '.' or ',' joins the number only when a digit follows it: "3.14" is one mn, while
          // "3." is an mn followed by an mo. Only the single byte after the mark is tested.
          bool mark = (d == '.' || d == ',') && next < text.size() &&
                      ClassOf(static_cast<unsigned char>(text[next])) == MathCharClass::kDigit;
          if (ClassOf(d) != MathCharClass::kDigit && !mark) break;
          pos = next;
        }
        std::string variant = Variant(
            run.style == MathStyle::kDefault ? MathStyle::kPlain : run.style, run.font, false);
        Token("mn", std::string_view(text).substr(start, pos - start), variant, out);
      } else if (kind == MathCharClass::kLetter) {
        std::size_t word_end = pos;
        int letters = 1;
        // letters ends as the word's length: each letter read after the first adds one before the
        // next test.
        for (std::size_t next = pos; next < text.size(); ++letters) {
          if (ClassOf(NextCodePoint(text, next)) != MathCharClass::kLetter) break;
          word_end = next;
        }
        std::string_view word = std::string_view(text).substr(start, word_end - start);
        // Otherwise only the first letter is taken, so in default or italic style "ab" becomes two
        // mi, while a known function name such as "sin" stays one.
        if (whole_words || IsFunctionName(word)) {
          pos = word_end;
        } else {
          letters = 1;
        }
        Token("mi", std::string_view(text).substr(start, pos - start),
              Variant(run.style, run.font, letters == 1), out);
      } else if (IsIdentifierSymbol(c)) {
        Token("mi", std::string_view(text).substr(start, pos - start), "", out);
      } else {
        Token("mo", std::string_view(text).substr(start, pos - start), "", out);
      }
      ++count;
    }
    // The tokens of one run stay together, as they were written ("4ac", "x=").
    if (count > 0) out += ' ';
    return count;
  }

  void Fraction(const MathNode& node, std::string& out) {
    // A linear fraction is written as a, a slash operator, then b, inside a row.
    if (node.line == FractionLine::kLinear) {
      out += "<mrow> ";
      Argument(MathArgument(node, 0), out);
      Operator("/", "", out);
      Argument(MathArgument(node, 1), out);
      out += "</mrow> ";
      return;
    }
    out += node.line == FractionLine::kNone    ? "<mfrac linethickness=\"0\"> "
           : node.line == FractionLine::kSlash ? "<mfrac bevelled=\"true\"> "
                                               : "<mfrac> ";
    Argument(MathArgument(node, 0), out);
    Argument(MathArgument(node, 1), out);
    out += "</mfrac> ";
  }

  void LargeOperator(const MathNode& node, std::string& out) {
    // Arguments 0 and 1 are the lower and upper limits and argument 2 is the operand; node.over
    // places the limits under and over the operator rather than as scripts, and with neither limit
    // the operator stands bare.
    bool lower = !IsEmptyRow(MathArgument(node, 0)), upper = !IsEmptyRow(MathArgument(node, 1));
    const char* tag = lower && upper ? (node.over ? "munderover" : "msubsup")
                      : lower        ? (node.over ? "munder" : "msub")
                      : upper        ? (node.over ? "mover" : "msup")
                                     : nullptr;
    out += "<mrow> ";
    if (tag) out += std::string("<") + tag + "> ";
    Operator(node.text, "", out);
    if (lower) Argument(MathArgument(node, 0), out);
    if (upper) Argument(MathArgument(node, 1), out);
    if (tag) out += std::string("</") + tag + "> ";
    // The operand follows the scripted operator inside the same mrow.
    Argument(MathArgument(node, 2), out);
    out += "</mrow> ";
  }

  void Delimiters(const MathNode& node, std::string& out) {
    out += "<mrow> ";
    if (!node.text.empty()) Operator(node.text, " fence=\"true\" form=\"prefix\"", out);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      // The separator goes between children, never before the first one.
      if (i > 0 && !node.separator.empty()) Operator(node.separator, " separator=\"true\"", out);
      Argument(node.children[i], out);
    }
    if (!node.closing.empty()) Operator(node.closing, " fence=\"true\" form=\"postfix\"", out);
    out += "</mrow> ";
  }

  void Function(const MathNode& node, std::string& out) {
    out += "<mrow> ";
    // Saved and restored rather than cleared, so the flag stays correct when one Function is
    // nested in another's name.
    bool outer = in_function_name_;
    in_function_name_ = true;
    Argument(MathArgument(node, 0), out);
    in_function_name_ = outer;
    Operator("\u2061", "", out);  // function application
    Argument(MathArgument(node, 1), out);
    out += "</mrow> ";
  }

  // Rows of cells; each row is a kRow of cells.
  void Table(const std::vector<MathNode>& rows, const std::string& attributes, std::string& out) {
    out += "<mtable" + attributes + "> ";
    for (const MathNode& row : rows) {
      out += "<mtr> ";
      // Each cell is a row whose children go straight into the mtd.
      for (const MathNode& cell : row.children) {
        out += "<mtd> ";
        Nodes(cell.children, out);
        out += "</mtd> ";
      }
      out += "</mtr> ";
    }
    out += "</mtable> ";
  }

  // Each equation's alignment points ("&" in its runs) split it into cells,
  // aligned right and left in turn, as a word processor aligns them.
  void EquationArray(const MathNode& node, std::string& out) {
    std::vector<MathNode> rows;
    std::size_t columns = 1;
    for (const MathNode& equation : node.children) {
      // Every equation starts with one empty cell, which collects its nodes until the first '&'.
      MathNode row = MathRow({MathRow({})});
      for (const MathNode& child : equation.children) {
        // Nodes other than runs, and runs without '&', go into the current cell unchanged.
        if (child.kind != MathKind::kRun || child.text.find('&') == std::string::npos) {
          row.children.back().children.push_back(child);
          continue;
        }
        std::size_t start = 0;
        for (;;) {
          std::size_t end = child.text.find('&', start);
          MathNode piece = child;
          // Each piece keeps the run's style and font; a length of npos takes the rest of the
          // text.
          piece.text = child.text.substr(start, end == std::string::npos ? end : end - start);
          // Empty pieces, such as those from "&&" or a leading "&", are dropped, but the next cell
          // is still opened.
          if (!piece.text.empty()) row.children.back().children.push_back(std::move(piece));
          if (end == std::string::npos) break;
          // Each '&' opens a new cell: "x&=1" gives the cells "x" and "=1".
          row.children.push_back(MathRow({}));
          start = end + 1;
        }
      }
      // Equations may have different cell counts; the widest one sets the number of columns.
      columns = std::max(columns, row.children.size());
      rows.push_back(std::move(row));
    }
    std::string align;
    // Three columns give "right left right"; a single column gets no columnalign at all.
    for (std::size_t i = 0; i < columns; ++i) align += i % 2 == 0 ? " right" : " left";
    Table(rows, columns > 1 ? " columnalign=\"" + align.substr(1) + "\"" : std::string(), out);
  }

  bool in_function_name_ = false;
};

}  // namespace

void AppendMathMl(const Math& math, std::string& out) {
  out += "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"";
  // Display math becomes a block; inline math omits the attribute.
  if (math.display) out += " display=\"block\"";
  out += " alttext=\"";
  AppendXmlEscaped(out, LinearText(math.nodes));
  out += "\"> ";
  MathMlWriter().Nodes(math.nodes, out);
  out += "</math>";
}

}  // namespace doc
