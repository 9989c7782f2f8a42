#include "docx_styles.h"

#include <algorithm>
#include <cctype>

#include "ooxml_xml.h"
#include "style_roles.h"

namespace doc {
namespace {

constexpr int kMaxChain = 32;  // basedOn loops in a broken file end here

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

template <typename T>
void Take(std::optional<T>& into, const std::optional<T>& from) {
  if (from) into = from;
}

}  // namespace

bool IsMonospaceFont(const std::string& font) {
  std::string name = Lower(font);
  for (const char* mono : {"courier", "consolas", "mono", "menlo", "monaco", "lucida console",
                           "source code", "fixedsys", "andale", "inconsolata", "fira code"}) {
    if (Contains(name, mono)) return true;
  }
  return false;
}

void LayNumbering(pugi::xml_node numbering_properties,
                  std::optional<NumberingReference>& numbering) {
  if (!numbering_properties) return;
  NumberingReference reference = numbering.value_or(NumberingReference{});
  if (pugi::xml_node id = numbering_properties.child("w:numId"))
    reference.num_id = id.attribute("w:val").as_int();
  if (pugi::xml_node level = numbering_properties.child("w:ilvl"))
    reference.level = level.attribute("w:val").as_int();
  numbering = reference;
}

RunFormat RunFormat::FromProperties(pugi::xml_node p) {
  RunFormat f;
  if (!p) return f;
  auto on_off = [&](const char* name, std::optional<bool>& into) {
    if (pugi::xml_node node = p.child(name)) into = OnOff(node, true);
  };
  on_off("w:b", f.bold);
  on_off("w:i", f.italic);
  on_off("w:strike", f.strike);
  if (!f.strike) on_off("w:dstrike", f.strike);
  on_off("w:smallCaps", f.small_caps);
  on_off("w:caps", f.all_caps);
  on_off("w:vanish", f.hidden);
  if (pugi::xml_node u = p.child("w:u")) f.underline = OnOff(u, true);
  if (pugi::xml_node v = p.child("w:vertAlign")) {
    std::string_view value = v.attribute("w:val").value();
    f.vertical = value == "superscript" ? 1 : value == "subscript" ? -1 : 0;
  }
  if (pugi::xml_node fonts = p.child("w:rFonts")) {
    const char* ascii = fonts.attribute("w:ascii").value();
    if (*ascii) f.monospace = IsMonospaceFont(ascii);
  }
  return f;
}

RunFormat RunFormat::Overlaid(const RunFormat& over) const {
  RunFormat f = *this;
  Take(f.bold, over.bold);
  Take(f.italic, over.italic);
  Take(f.underline, over.underline);
  Take(f.strike, over.strike);
  Take(f.small_caps, over.small_caps);
  Take(f.all_caps, over.all_caps);
  Take(f.hidden, over.hidden);
  Take(f.monospace, over.monospace);
  Take(f.vertical, over.vertical);
  return f;
}

Marks RunFormat::ToMarks() const {
  Marks m = 0;
  if (bold.value_or(false)) m |= kStrong;
  if (italic.value_or(false)) m |= kEmphasis;
  if (underline.value_or(false)) m |= kUnderline;
  if (strike.value_or(false)) m |= kStrike;
  if (small_caps.value_or(false)) m |= kSmallCaps;
  if (monospace.value_or(false)) m |= kCode;
  if (vertical.value_or(0) > 0) m |= kSuperscript;
  if (vertical.value_or(0) < 0) m |= kSubscript;
  return m;
}

DocxStyles::DocxStyles(pugi::xml_node root) {
  pugi::xml_node defaults = root.child("w:docDefaults").child("w:rPrDefault").child("w:rPr");
  defaults_ = RunFormat::FromProperties(defaults);
  // The body font of the defaults says nothing about code.
  defaults_.monospace.reset();
  default_language_ = defaults.child("w:lang").attribute("w:val").value();
  default_languages_ = RunLanguages::FromProperties(defaults);
  for (pugi::xml_node node : root.children("w:style")) {
    Style style{node.attribute("w:type").value(),
                Lower(node.child("w:name").attribute("w:val").value()),
                node.child("w:basedOn").attribute("w:val").value(), node};
    std::string id = node.attribute("w:styleId").value();
    std::string_view is_default = node.attribute("w:default").value();
    if (style.type == "paragraph" &&
        (is_default == "1" || is_default == "true" || is_default == "on")) {
      default_paragraph_style_ = id;
    }
    styles_.emplace(id, std::move(style));
  }
}

ParagraphStyleInfo DocxStyles::Resolve(const std::string& style_id, int depth) const {
  auto it = styles_.find(style_id);
  if (it == styles_.end() || depth > kMaxChain) {
    ParagraphStyleInfo base;
    base.run = defaults_;
    base.languages = default_languages_;
    return base;
  }
  const Style& style = it->second;
  ParagraphStyleInfo info = Resolve(style.based_on, depth + 1);
  info.run = info.run.Overlaid(RunFormat::FromProperties(style.node.child("w:rPr")));
  info.languages = info.languages.Overlaid(RunLanguages::FromProperties(style.node.child("w:rPr")));
  pugi::xml_node p = style.node.child("w:pPr");
  if (pugi::xml_node bidi = p.child("w:bidi")) info.right_to_left = OnOff(bidi, true);
  const std::string& name = style.name;
  if (pugi::xml_node outline = p.child("w:outlineLvl")) {
    int level = outline.attribute("w:val").as_int(9);
    info.role = level < 6 ? ParagraphRole::kHeading : ParagraphRole::kBody;
    info.heading_level = level < 6 ? level + 1 : 0;
  }
  if (std::optional<StyleNameRole> named = RoleOfStyleName(name)) {
    info.role = named->role;
    if (named->role == ParagraphRole::kHeading) info.heading_level = named->heading_level;
  }
  info.table_of_contents = info.table_of_contents || IsTableOfContentsStyleName(name);
  LayNumbering(p.child("w:numPr"), info.numbering);
  return info;
}

const ParagraphStyleInfo& DocxStyles::Paragraph(const std::string& style_id) const {
  const std::string& id =
      style_id.empty() || !styles_.count(style_id) ? default_paragraph_style_ : style_id;
  auto it = resolved_.find(id);
  if (it == resolved_.end()) it = resolved_.emplace(id, Resolve(id, 0)).first;
  return it->second;
}

RunFormat DocxStyles::CharacterChain(const std::string& style_id, int depth) const {
  auto it = styles_.find(style_id);
  if (it == styles_.end() || depth > kMaxChain) return {};
  return CharacterChain(it->second.based_on, depth + 1)
      .Overlaid(RunFormat::FromProperties(it->second.node.child("w:rPr")));
}

RunFormat DocxStyles::Character(const std::string& style_id) const {
  if (style_id.empty()) return {};
  return CharacterChain(style_id, 0);
}

RunLanguages DocxStyles::CharacterLanguages(const std::string& style_id) const {
  RunLanguages languages;
  auto it = styles_.find(style_id);
  for (int depth = 0; it != styles_.end() && depth <= kMaxChain; ++depth) {
    // The chain is walked from the style up, so nearer layers win.
    languages = RunLanguages::FromProperties(it->second.node.child("w:rPr")).Overlaid(languages);
    it = styles_.find(it->second.based_on);
  }
  return languages;
}

bool DocxStyles::IsCodeCharacterStyle(const std::string& style_id) const {
  auto it = styles_.find(style_id);
  return it != styles_.end() && IsCodeCharacterStyleName(it->second.name);
}

}  // namespace doc
