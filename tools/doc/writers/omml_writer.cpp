/*
 * Converts a Math equation tree into Office Math markup for WordprocessingML. AppendOmml opens
 * m:oMath, adding m:oMathPara for display equations, and hands the nodes to Nodes. Nodes and Node
 * recurse into each other: each MathKind becomes its OMML element, Argument fills that element's
 * slots with the children of a row node, and text leaves become m:r runs through Run. Optional
 * properties appear only when a helper maps the enum to a value, so a null mapping leaves OMML's
 * default. Output is appended to the caller's string, and no state is kept between calls.
 */
#include "omml_writer.h"

#include <algorithm>

#include "../xml_text.h"

namespace doc {
namespace {

// Builds an empty property element with the escaped value in m:val; for example, Property("type",
// "lin") gives <m:type m:val="lin"/>. The name is not escaped, so it must be a literal element
// name.
std::string Property(const char* name, const std::string& value) {
  return std::string("<m:") + name + " m:val=\"" + XmlEscaped(value) + "\"/>";
}

// Any style without a case yields null, including kText, which Run handles first. A null result
// means no sty property is written.
const char* StyleValue(MathStyle style) {
  switch (style) {
    case MathStyle::kPlain:
      return "p";
    case MathStyle::kBold:
      return "b";
    case MathStyle::kItalic:
      return "i";
    case MathStyle::kBoldItalic:
      return "bi";
    default:
      return nullptr;
  }
}

const char* FontValue(MathFont font) {
  switch (font) {
    case MathFont::kScript:
      return "script";
    case MathFont::kFraktur:
      return "fraktur";
    case MathFont::kDoubleStruck:
      return "double-struck";
    case MathFont::kSansSerif:
      return "sans-serif";
    case MathFont::kMonospace:
      return "monospace";
    default:
      return nullptr;
  }
}

// Other line kinds yield null, so Node writes no m:fPr and OMML's default fraction type applies.
const char* FractionType(FractionLine line) {
  switch (line) {
    case FractionLine::kNone:
      return "noBar";
    case FractionLine::kSlash:
      return "skw";
    case FractionLine::kLinear:
      return "lin";
    default:
      return nullptr;
  }
}

// Declared ahead because Node and Nodes recurse into each other through Argument.
void Nodes(const std::vector<MathNode>& nodes, std::string& out);

// An argument element (m:e, m:num, m:sub, ...) holding the row.
void Argument(const char* tag, const MathNode& row, std::string& out) {
  out += std::string("<m:") + tag + ">";
  Nodes(row.children, out);
  out += std::string("</m:") + tag + ">";
}

// Text-style runs get m:nor instead of font and style properties. m:rPr is written only when some
// property applies, and xml:space="preserve" keeps the text's edge spaces.
void Run(const MathNode& run, std::string& out) {
  std::string properties;
  if (run.style == MathStyle::kText) {
    properties = "<m:nor/>";
  } else {
    if (const char* font = FontValue(run.font)) properties += Property("scr", font);
    if (const char* style = StyleValue(run.style)) properties += Property("sty", style);
  }
  out += "<m:r>";
  if (!properties.empty()) out += "<m:rPr>" + properties + "</m:rPr>";
  out += "<m:t xml:space=\"preserve\">" + XmlEscaped(run.text) + "</m:t></m:r>";
}

// All three argument rows are fetched for every kind, and each case then places the ones it uses
// into its own slots.
void Node(const MathNode& node, std::string& out) {
  const MathNode& first = MathArgument(node, 0);
  const MathNode& second = MathArgument(node, 1);
  const MathNode& third = MathArgument(node, 2);
  switch (node.kind) {
    case MathKind::kRow:
      Nodes(node.children, out);
      break;
    case MathKind::kRun:
      Run(node, out);
      break;
    case MathKind::kFraction:
      out += "<m:f>";
      if (const char* type = FractionType(node.line))
        out += "<m:fPr>" + Property("type", type) + "</m:fPr>";
      Argument("num", first, out);
      Argument("den", second, out);
      out += "</m:f>";
      break;
    case MathKind::kSubscript:
      out += "<m:sSub>";
      Argument("e", first, out);
      Argument("sub", second, out);
      out += "</m:sSub>";
      break;
    case MathKind::kSuperscript:
      out += "<m:sSup>";
      Argument("e", first, out);
      Argument("sup", second, out);
      out += "</m:sSup>";
      break;
    case MathKind::kSubSuperscript:
      out += "<m:sSubSup>";
      Argument("e", first, out);
      Argument("sub", second, out);
      Argument("sup", third, out);
      out += "</m:sSubSup>";
      break;
    // m:sPre lists the sub and sup slots before the base, so the node's first argument is written
    // last.
    case MathKind::kPreScripts:
      out += "<m:sPre>";
      Argument("sub", second, out);
      Argument("sup", third, out);
      Argument("e", first, out);
      out += "</m:sPre>";
      break;
    case MathKind::kRadical:
      out += "<m:rad>";
      // An empty degree row is hidden with degHide, but m:deg is still written.
      if (IsEmptyRow(first)) out += "<m:radPr>" + Property("degHide", "1") + "</m:radPr>";
      Argument("deg", first, out);
      Argument("e", second, out);
      out += "</m:rad>";
      break;
    case MathKind::kLargeOperator:
      // With over set, the limits go under and over the operator; otherwise they sit as scripts.
      // An empty limit row hides its slot.
      out += "<m:nary><m:naryPr>" + Property("chr", node.text) +
             Property("limLoc", node.over ? "undOvr" : "subSup");
      if (IsEmptyRow(first)) out += Property("subHide", "1");
      if (IsEmptyRow(second)) out += Property("supHide", "1");
      out += "</m:naryPr>";
      Argument("sub", first, out);
      Argument("sup", second, out);
      Argument("e", third, out);
      out += "</m:nary>";
      break;
    case MathKind::kDelimiters:
      out += "<m:d><m:dPr>" + Property("begChr", node.text) + Property("sepChr", node.separator) +
             Property("endChr", node.closing) + "</m:dPr>";
      for (const MathNode& element : node.children) Argument("e", element, out);
      out += "</m:d>";
      break;
    case MathKind::kMatrix: {
      // The widest row sets the single column count, with a floor of 1 for an empty matrix. For
      // example, rows of 2 and 3 cells give count 3, and shorter rows just hold fewer m:e.
      std::size_t columns = 1;
      for (const MathNode& row : node.children) columns = std::max(columns, row.children.size());
      out += "<m:m><m:mPr><m:mcs><m:mc><m:mcPr>" + Property("count", std::to_string(columns)) +
             Property("mcJc", "center") + "</m:mcPr></m:mc></m:mcs></m:mPr>";
      for (const MathNode& row : node.children) {
        out += "<m:mr>";
        for (const MathNode& cell : row.children) Argument("e", cell, out);
        out += "</m:mr>";
      }
      out += "</m:m>";
      break;
    }
    case MathKind::kAccent:
      out += "<m:acc><m:accPr>" + Property("chr", node.text) + "</m:accPr>";
      Argument("e", first, out);
      out += "</m:acc>";
      break;
    case MathKind::kBar:
      out += "<m:bar><m:barPr>" + Property("pos", node.over ? "top" : "bot") + "</m:barPr>";
      Argument("e", first, out);
      out += "</m:bar>";
      break;
    case MathKind::kFunction:
      out += "<m:func>";
      Argument("fName", first, out);
      Argument("e", second, out);
      out += "</m:func>";
      break;
    case MathKind::kEquationArray:
      out += "<m:eqArr>";
      for (const MathNode& equation : node.children) Argument("e", equation, out);
      out += "</m:eqArr>";
      break;
    case MathKind::kGroupCharacter:
      // A character above its base goes on top and aligns the whole at the bottom; a character
      // below does the reverse.
      out += "<m:groupChr><m:groupChrPr>" + Property("chr", node.text) +
             Property("pos", node.over ? "top" : "bot") +
             Property("vertJc", node.over ? "bot" : "top") + "</m:groupChrPr>";
      Argument("e", first, out);
      out += "</m:groupChr>";
      break;
    case MathKind::kLowerLimit:
    case MathKind::kUpperLimit: {
      const char* tag = node.kind == MathKind::kLowerLimit ? "limLow" : "limUpp";
      out += std::string("<m:") + tag + ">";
      Argument("e", first, out);
      Argument("lim", second, out);
      out += std::string("</m:") + tag + ">";
      break;
    }
    case MathKind::kBorderBox:
      out += "<m:borderBox>";
      Argument("e", first, out);
      out += "</m:borderBox>";
      break;
  }
}

void Nodes(const std::vector<MathNode>& nodes, std::string& out) {
  for (const MathNode& node : nodes) Node(node, out);
}

}  // namespace

void AppendOmml(const Math& math, std::string& out) {
  // Display equations get the m:oMathPara wrapper; inline ones are a bare m:oMath.
  if (math.display) out += "<m:oMathPara>";
  out += "<m:oMath>";
  Nodes(math.nodes, out);
  out += "</m:oMath>";
  if (math.display) out += "</m:oMathPara>";
}

}  // namespace doc
