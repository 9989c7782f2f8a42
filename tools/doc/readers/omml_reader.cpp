/*
 * Turns Office Math Markup into Math equations made of MathNode trees. ReadOmml reads either one
 * equation or one per m:oMath child, handing each to ReadChildren. ReadChildren turns runs into
 * text leaves through ReadRun, reads wrapper content in place, and passes other elements to
 * ReadLayout. ReadLayout builds one node per known layout, taking its arguments from Row, which
 * calls ReadChildren again, so recursion follows the XML's nesting.
 */
#include "omml_reader.h"

#include <cstring>
#include <string_view>

namespace doc {
namespace {

// Compares the whole qualified name, prefix included, so "m:f" matches only that exact spelling.
bool Is(pugi::xml_node node, const char* name) {
  return std::strcmp(node.name(), name) == 0;
}

// The m:val of a property, fallback when the property is not there. A
// property that is there without a value has the empty value ("no fence").
std::string Value(pugi::xml_node properties, const char* name, const char* fallback) {
  // A null properties node has only null children, so Value then gives fallback and Flag gives
  // off.
  pugi::xml_node property = properties.child(name);
  return property ? property.attribute("m:val").value() : fallback;
}

// An on/off property: on when present, unless its value says off.
bool Flag(pugi::xml_node properties, const char* name) {
  pugi::xml_node property = properties.child(name);
  if (!property) return false;
  std::string_view value = property.attribute("m:val").value();
  // A property with no m:val is on; "0", "off" or "false" turn it off, and any other value, such
  // as "1" or "on", leaves it on.
  return !(value == "0" || value == "off" || value == "false");
}

MathStyle StyleOf(pugi::xml_node run_properties) {
  // An m:nor that is on takes precedence over any m:sty.
  if (run_properties.child("m:nor") && Flag(run_properties, "m:nor")) return MathStyle::kText;
  std::string style = Value(run_properties, "m:sty", "");
  if (style == "p") return MathStyle::kPlain;
  if (style == "b") return MathStyle::kBold;
  if (style == "i") return MathStyle::kItalic;
  if (style == "bi") return MathStyle::kBoldItalic;
  return MathStyle::kDefault;
}

MathFont FontOf(pugi::xml_node run_properties) {
  std::string font = Value(run_properties, "m:scr", "");
  if (font == "script") return MathFont::kScript;
  if (font == "fraktur") return MathFont::kFraktur;
  if (font == "double-struck") return MathFont::kDoubleStruck;
  if (font == "sans-serif") return MathFont::kSansSerif;
  if (font == "monospace") return MathFont::kMonospace;
  return MathFont::kRoman;
}

FractionLine LineOf(pugi::xml_node fraction_properties) {
  // An absent m:type is "bar"; an unknown or empty value also falls through to kBar.
  std::string type = Value(fraction_properties, "m:type", "bar");
  if (type == "noBar") return FractionLine::kNone;
  if (type == "skw") return FractionLine::kSlash;
  if (type == "lin") return FractionLine::kLinear;
  return FractionLine::kBar;
}

bool IsIntegral(const std::string& op) {
  // Matched whole: op must equal one of these strings exactly.
  static const char* const kIntegrals[] = {"∫", "∬", "∭", "∮", "∯", "∰", "∱", "∲", "∳", "⨌"};
  for (const char* integral : kIntegrals) {
    if (op == integral) return true;
  }
  return false;
}

// Wrappers in an equation whose content counts as if it stood in their place.
bool IsTransparent(pugi::xml_node node) {
  // m:oMath is among them, so an equation nested in another is read into the outer one; w:del is
  // not, so it reaches ReadLayout and is skipped.
  return Is(node, "w:ins") || Is(node, "w:moveTo") || Is(node, "w:sdt") ||
         Is(node, "w:sdtContent") || Is(node, "w:hyperlink") || Is(node, "w:smartTag") ||
         Is(node, "w:customXml") || Is(node, "m:oMath");
}

void ReadChildren(pugi::xml_node parent, std::vector<MathNode>& out);

// An argument (m:e, m:num, m:sub, ...) as a row; a missing one is empty.
MathNode Row(pugi::xml_node argument) {
  MathNode row;
  // A null argument node has no children, so an absent m:num or m:sub gives an empty row and each
  // layout keeps its child positions.
  ReadChildren(argument, row.children);
  return row;
}

void ReadRun(pugi::xml_node run, std::vector<MathNode>& out) {
  pugi::xml_node properties = run.child("m:rPr");
  // Runs hidden by w:vanish in their w:rPr give nothing; style and font come only from m:rPr.
  if (Flag(run.child("w:rPr"), "w:vanish")) return;
  std::string text;
  for (pugi::xml_node child : run.children()) {
    // m:t and w:t text is joined in document order, and each w:tab becomes one space.
    if (Is(child, "m:t") || Is(child, "w:t")) text += child.text().get();
    if (Is(child, "w:tab")) text += ' ';
  }
  if (text.empty()) return;
  // Runs stay apart: where one ends is where the author's symbols end ("4", "ac").
  MathNode node = MathRun(std::move(text), StyleOf(properties));
  node.font = FontOf(properties);
  out.push_back(std::move(node));
}

// The element as a layout node, or false when it is none we know.
bool ReadLayout(pugi::xml_node element, std::vector<MathNode>& out) {
  auto arg = [&](const char* name) { return Row(element.child(name)); };
  auto properties = [&](const char* name) { return element.child(name); };
  if (Is(element, "m:f")) {
    // Child order is fixed per kind: numerator then denominator here, and base before scripts
    // below.
    MathNode fraction = MathLayout(MathKind::kFraction, {arg("m:num"), arg("m:den")});
    fraction.line = LineOf(properties("m:fPr"));
    out.push_back(std::move(fraction));
  } else if (Is(element, "m:sSub")) {
    out.push_back(MathLayout(MathKind::kSubscript, {arg("m:e"), arg("m:sub")}));
  } else if (Is(element, "m:sSup")) {
    out.push_back(MathLayout(MathKind::kSuperscript, {arg("m:e"), arg("m:sup")}));
  } else if (Is(element, "m:sSubSup")) {
    out.push_back(MathLayout(MathKind::kSubSuperscript, {arg("m:e"), arg("m:sub"), arg("m:sup")}));
  } else if (Is(element, "m:sPre")) {
    out.push_back(MathLayout(MathKind::kPreScripts, {arg("m:e"), arg("m:sub"), arg("m:sup")}));
  } else if (Is(element, "m:rad")) {
    // A hidden degree still takes the first slot as an empty node, so the base stays second.
    MathNode degree = Flag(properties("m:radPr"), "m:degHide") ? MathNode() : arg("m:deg");
    out.push_back(MathLayout(MathKind::kRadical, {std::move(degree), arg("m:e")}));
  } else if (Is(element, "m:nary")) {
    pugi::xml_node p = properties("m:naryPr");
    std::string op = Value(p, "m:chr", "∫");
    // Unlike the delimiter characters, an empty m:chr here falls back to the integral sign.
    if (op.empty()) op = "∫";
    std::string limits = Value(p, "m:limLoc", "");
    MathNode lower = Flag(p, "m:subHide") ? MathNode() : arg("m:sub");
    MathNode upper = Flag(p, "m:supHide") ? MathNode() : arg("m:sup");
    MathNode node =
        MathLayout(MathKind::kLargeOperator, {std::move(lower), std::move(upper), arg("m:e")}, op);
    // Word's defaults: integrals carry their limits beside, other operators over and under.
    node.over = limits.empty() ? !IsIntegral(op) : limits == "undOvr";
    out.push_back(std::move(node));
  } else if (Is(element, "m:d")) {
    pugi::xml_node p = properties("m:dPr");
    // An empty m:begChr or m:endChr stays empty, leaving that side without a fence; the default
    // applies only when the property is absent.
    MathNode node = MathLayout(MathKind::kDelimiters, {}, Value(p, "m:begChr", "("));
    node.closing = Value(p, "m:endChr", ")");
    node.separator = Value(p, "m:sepChr", "|");
    // Each m:e becomes its own child row, in document order.
    for (pugi::xml_node e : element.children("m:e")) node.children.push_back(Row(e));
    out.push_back(std::move(node));
  } else if (Is(element, "m:m")) {
    MathNode matrix = MathLayout(MathKind::kMatrix, {});
    // Each m:mr becomes a node whose children are its cells, one per m:e.
    for (pugi::xml_node row : element.children("m:mr")) {
      MathNode cells;
      for (pugi::xml_node e : row.children("m:e")) cells.children.push_back(Row(e));
      matrix.children.push_back(std::move(cells));
    }
    out.push_back(std::move(matrix));
  } else if (Is(element, "m:acc")) {
    std::string accent = Value(properties("m:accPr"), "m:chr", "\u0302");
    out.push_back(MathLayout(MathKind::kAccent, {arg("m:e")}, accent.empty() ? "\u0302" : accent));
  } else if (Is(element, "m:bar")) {
    MathNode bar = MathLayout(MathKind::kBar, {arg("m:e")});
    // Only m:pos="top" sets over; an absent or other value leaves it false.
    bar.over = Value(properties("m:barPr"), "m:pos", "bot") == "top";
    out.push_back(std::move(bar));
  } else if (Is(element, "m:func")) {
    out.push_back(MathLayout(MathKind::kFunction, {arg("m:fName"), arg("m:e")}));
  } else if (Is(element, "m:eqArr")) {
    MathNode array = MathLayout(MathKind::kEquationArray, {});
    for (pugi::xml_node e : element.children("m:e")) array.children.push_back(Row(e));
    out.push_back(std::move(array));
  } else if (Is(element, "m:groupChr")) {
    pugi::xml_node p = properties("m:groupChrPr");
    std::string character = Value(p, "m:chr", "⏟");
    MathNode group =
        MathLayout(MathKind::kGroupCharacter, {arg("m:e")}, character.empty() ? "⏟" : character);
    group.over = Value(p, "m:pos", "bot") == "top";
    out.push_back(std::move(group));
  } else if (Is(element, "m:limLow")) {
    out.push_back(MathLayout(MathKind::kLowerLimit, {arg("m:e"), arg("m:lim")}));
  } else if (Is(element, "m:limUpp")) {
    out.push_back(MathLayout(MathKind::kUpperLimit, {arg("m:e"), arg("m:lim")}));
  } else if (Is(element, "m:borderBox")) {
    out.push_back(MathLayout(MathKind::kBorderBox, {arg("m:e")}));
  } else {
    // Unknown elements give nothing, their content included; ReadChildren does not look at this
    // result.
    return false;
  }
  return true;
}

void ReadChildren(pugi::xml_node parent, std::vector<MathNode>& out) {
  for (pugi::xml_node child : parent.children()) {
    // Text, comments and other non-element nodes are skipped.
    if (child.type() != pugi::node_element) continue;
    if (Is(child, "m:r") || Is(child, "w:r")) {
      ReadRun(child, out);
    } else if (IsTransparent(child)) {
      ReadChildren(child, out);
    } else if (Is(child, "m:box")) {
      // A box only groups its content for line breaking.
      ReadChildren(child.child("m:e"), out);
    } else if (Is(child, "m:phant")) {
      pugi::xml_node p = child.child("m:phantPr");
      // A phantom keeps its content when m:show is absent or on, and drops it when m:show is off.
      if (!p.child("m:show") || Flag(p, "m:show")) ReadChildren(child.child("m:e"), out);
    } else {
      ReadLayout(child, out);
    }
  }
}

}  // namespace

std::vector<Math> ReadOmml(pugi::xml_node element) {
  std::vector<Math> equations;
  // Only m:oMathPara yields display equations; any other element is read as a single inline
  // equation.
  bool display = Is(element, "m:oMathPara");
  auto add = [&](pugi::xml_node math) {
    Math equation;
    equation.display = display;
    ReadChildren(math, equation.nodes);
    // Equations that produce no nodes are dropped, so the result can be empty.
    if (!equation.nodes.empty()) equations.push_back(std::move(equation));
  };
  if (!display) {
    add(element);
    return equations;
  }
  for (pugi::xml_node child : element.children()) {
    // Children other than m:oMath are ignored.
    if (Is(child, "m:oMath")) add(child);
  }
  return equations;
}

}  // namespace doc
