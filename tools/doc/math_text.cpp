#include "math_text.h"

#include <utility>

#include "xml_text.h"

namespace doc {
namespace {

std::string Linear(const MathNode& node);

MathCharClass ClassAt(const std::string& text, std::size_t pos) {
  return ClassOf(NextCodePoint(text, pos));
}

MathCharClass LastClass(const std::string& text) {
  std::size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  return start > 0 ? ClassAt(text, start - 1) : MathCharClass::kSpace;
}

bool IsAlphanumeric(MathCharClass c) {
  return c == MathCharClass::kLetter || c == MathCharClass::kDigit;
}

// Elements side by side are kept apart where they would run into one word
// ("sin" "α" is "sin α", not "sinα"; "π" r² is "π r^2"), as they stand apart
// in the source.
std::string Linear(const std::vector<MathNode>& nodes) {
  std::string text;
  for (const MathNode& node : nodes) {
    std::string piece = Linear(node);
    if (!piece.empty() && IsAlphanumeric(LastClass(text)) && IsAlphanumeric(ClassAt(piece, 0)))
      text += ' ';
    text += piece;
  }
  return text;
}

bool AllOfClass(const std::string& text, MathCharClass wanted) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (ClassOf(NextCodePoint(text, pos)) != wanted) return false;
  }
  return true;
}

bool IsSingleCodePoint(const std::string& text) {
  std::size_t pos = 0;
  NextCodePoint(text, pos);
  return pos == text.size();
}

// A row that reads as one operand without brackets: one character, a number,
// a word set upright or a function name ("max"), or something in brackets
// already.
bool IsOperand(const MathNode& row, const std::string& text) {
  if (text.empty() || IsSingleCodePoint(text) || AllOfClass(text, MathCharClass::kDigit))
    return true;
  if (row.children.size() != 1) return false;
  const MathNode& only = row.children[0];
  if (only.kind == MathKind::kRun)
    return IsFunctionName(text) ||
           (only.style == MathStyle::kPlain && AllOfClass(text, MathCharClass::kLetter));
  return only.kind == MathKind::kDelimiters && !only.text.empty() && !only.closing.empty();
}

// An argument of a layout element, bracketed when it is more than one operand.
std::string Argument(const MathNode& row) {
  std::string text = Linear(row);
  return IsOperand(row, text) ? text : "(" + text + ")";
}

// "_x" or "^x" for a script that is there, nothing for one left out.
std::string Script(const char* mark, const MathNode& row) {
  std::string text = Argument(row);
  return text.empty() ? text : mark + text;
}

std::string Joined(const std::vector<MathNode>& rows, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += separator;
    text += Linear(rows[i]);
  }
  return text;
}

std::string Linear(const MathNode& node) {
  const MathNode& first = MathArgument(node, 0);
  const MathNode& second = MathArgument(node, 1);
  const MathNode& third = MathArgument(node, 2);
  switch (node.kind) {
    case MathKind::kRow:
      return Linear(node.children);
    case MathKind::kRun:
      return node.text;
    case MathKind::kFraction:
      return Argument(first) + (node.line == FractionLine::kNone ? "¦" : "/") + Argument(second);
    case MathKind::kSubscript:
      return Argument(first) + Script("_", second);
    case MathKind::kSuperscript:
      return Argument(first) + Script("^", second);
    case MathKind::kSubSuperscript:
      return Argument(first) + Script("_", second) + Script("^", third);
    case MathKind::kPreScripts:
      return Script("_", second) + Script("^", third) + Argument(first);
    case MathKind::kRadical: {
      std::string degree = Linear(first);
      if (degree.empty()) return "√" + Argument(second);
      return "√(" + degree + "&" + Linear(second) + ")";
    }
    case MathKind::kLargeOperator: {
      // The operand runs to the end of the term, as written.
      std::string operand = Linear(third);
      return node.text + Script("_", first) + Script("^", second) +
             (operand.empty() ? "" : " " + operand);
    }
    case MathKind::kDelimiters:
      return node.text + Joined(node.children, node.separator) + node.closing;
    case MathKind::kMatrix: {
      std::string text = "■(";
      for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0) text += "@";
        text += Joined(node.children[i].children, "&");
      }
      return text + ")";
    }
    case MathKind::kAccent: {
      std::string accent;
      for (std::size_t pos = 0; pos < node.text.size();)
        AppendUtf8(accent, CombiningAccent(NextCodePoint(node.text, pos)));
      return Argument(first) + accent;
    }
    case MathKind::kBar:
      return (node.over ? "¯" : "▁") + Argument(first);
    case MathKind::kFunction: {
      // "sin x", "sin(x)": the argument runs to the end of the term.
      bool fenced = !second.children.empty() && second.children[0].kind == MathKind::kDelimiters;
      return Linear(first) + (fenced ? "" : " ") + Linear(second);
    }
    case MathKind::kEquationArray:
      return "█(" + Joined(node.children, "@") + ")";
    case MathKind::kGroupCharacter:
      return node.text + Argument(first);
    case MathKind::kLowerLimit:
      return Argument(first) + Script("_", second);
    case MathKind::kUpperLimit:
      return Argument(first) + Script("^", second);
    case MathKind::kBorderBox:
      return "▭(" + Linear(first) + ")";
  }
  return {};
}

}  // namespace

std::string LinearText(const std::vector<MathNode>& nodes) {
  return Linear(nodes);
}

namespace {

// Accents in their combining form (drawn over the character before them) and
// their spacing form (a character of their own).
constexpr std::pair<char32_t, char32_t> kAccentForms[] = {
    {0x0300, U'`'}, {0x0301, U'´'}, {0x0302, U'^'}, {0x0303, U'~'}, {0x0304, U'¯'}, {0x0305, U'‾'},
    {0x0306, U'˘'}, {0x0307, U'˙'}, {0x0308, U'¨'}, {0x030A, U'˚'}, {0x030C, U'ˇ'}, {0x20D6, U'←'},
    {0x20D7, U'→'}, {0x20E1, U'↔'}, {0x0302, U'ˆ'}, {0x0303, U'˜'},
};

}  // namespace

char32_t SpacingAccent(char32_t accent) {
  for (const auto& [combining, spacing] : kAccentForms) {
    if (accent == combining) return spacing;
  }
  return accent;
}

char32_t CombiningAccent(char32_t accent) {
  for (const auto& [combining, spacing] : kAccentForms) {
    if (accent == spacing) return combining;
  }
  return accent;
}

bool IsFunctionName(std::string_view word) {
  static constexpr std::string_view kNames[] = {
      "sin",  "cos",  "tan",  "cot",  "sec", "csc",    "arcsin", "arccos", "arctan",
      "sinh", "cosh", "tanh", "coth", "log", "ln",     "lg",     "exp",    "lim",
      "max",  "min",  "sup",  "inf",  "det", "dim",    "ker",    "deg",    "gcd",
      "lcm",  "arg",  "mod",  "Pr",   "hom", "liminf", "limsup"};
  for (std::string_view name : kNames) {
    if (word == name) return true;
  }
  return false;
}

MathCharClass ClassOf(char32_t c) {
  if (c >= '0' && c <= '9') return MathCharClass::kDigit;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return MathCharClass::kLetter;
  if (c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x205F)
    return MathCharClass::kSpace;
  bool letter = (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||     // Latin
                (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) ||  // Greek
                (c >= 0x400 && c <= 0x4FF) ||                              // Cyrillic
                (c >= 0x5D0 && c <= 0x5EA) ||                              // Hebrew
                (c >= 0x2100 && c <= 0x214F) ||  // letterlike: ℂ ℏ ℓ ℕ ℝ ℵ ...
                (c >= 0x1D400 && c <= 0x1D7FF);  // mathematical alphanumerics
  return letter ? MathCharClass::kLetter : MathCharClass::kOther;
}

}  // namespace doc
