/*
 * Parses the binary style sheet into per-style records, then resolves every style in the
 * constructor: paragraph styles into full properties, role and heading level by walking their
 * based-on chains, and character styles into one joined sprm list. Both walks are memoized per
 * index and stop after kMaxChain steps, so styles can be resolved in any order and based-on loops
 * end. After construction the lookups are const and read only these tables, with style 0's
 * resolved properties as the default for indices that are not paragraph styles.
 */
#include "doc_styles.h"

#include <algorithm>

#include "legacy_text.h"

namespace doc {
namespace {

constexpr int kMaxChain = 32;  // based-on loops in a broken file end here
// A character style's chain, as one sprm list, is cut here: real ones hold a
// few dozen bytes, and it is applied to every run that uses the style.
constexpr std::size_t kMaxChainSprms = 1024;
constexpr std::uint16_t kNoStyle = 0xFFF;

// Lowercases ASCII letters only, so names compare case-blind for A-Z; other bytes of the UTF-8
// name pass unchanged.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return text;
}

// The properties (UPX) that follow a style's name: each a counted list,
// padded to an even length.
std::vector<ByteView> PropertyLists(const ByteView& entry, std::size_t at, std::size_t count) {
  // Reads at most count lists and stops early when a size field is cut off: sizes 5 then 2 from
  // offset 0 give lists at 2 and 10, since 5 is padded to 6.
  std::vector<ByteView> lists;
  for (std::size_t i = 0; i < count && entry.Covers(at, 2); ++i) {
    std::size_t size = entry.U16(at);
    lists.push_back(entry.Sub(at + 2, size));
    at += 2 + size + (size & 1);
  }
  return lists;
}

}  // namespace

DocStyleSheet::DocStyleSheet(const ByteView& sheet) {
  // The header is led by its own size and holds the style count and the size of each style's fixed
  // part. Entries follow, each led by a 2-byte size, and each entry's place in the sheet is its
  // style index.
  std::size_t header_size = sheet.U16(0);
  ByteView header = sheet.Sub(2, header_size);
  std::size_t count = header.U16(0);
  std::size_t fixed_size = header.U16(2);  // of each style's fixed part: 10, or 18 from Word 2000
  std::size_t at = 2 + header_size;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t size = sheet.U16(at);
    ByteView entry = sheet.Sub(at + 2, size);
    at += 2 + size;
    Style style;
    // An entry too short for its fixed part, or a fixed part under 10 bytes, leaves a default
    // Style, still pushed so that later indices stay in place.
    if (size >= fixed_size && fixed_size >= 10) {
      style.identifier = entry.U16(0) & 0x0FFF;
      style.kind = entry.U16(2) & 0x000F;
      // The low 4 bits of the second word give the kind (1 is read as paragraph, 2 as character)
      // and its upper 12 bits the base style's index.
      style.base = entry.U16(2) >> 4;
      std::size_t name_length = entry.U16(fixed_size);
      style.name = Lower(Utf16LeToUtf8(entry.Sub(fixed_size + 2, 2 * name_length).bytes()));
      std::vector<ByteView> lists =
          PropertyLists(entry, fixed_size + 2 + 2 * name_length + 2, entry.U16(4) & 0x000F);
      if (style.kind == 1 && !lists.empty()) {
        // A paragraph style's list starts with its own index.
        if (lists[0].size() >= 2) style.paragraph_sprms = lists[0].Sub(2, lists[0].size() - 2);
        if (lists.size() > 1) style.character_sprms = lists[1];
      } else if (style.kind == 2 && !lists.empty()) {
        style.character_sprms = lists[0];
      }
    }
    styles_.push_back(std::move(style));
  }
  paragraph_styles_.resize(styles_.size());
  resolved_.resize(styles_.size());
  character_chains_.resize(styles_.size());
  // Each index fills only the table for its kind, since Resolve and CharacterChain both return at
  // once for any other kind.
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    Resolve(static_cast<std::uint16_t>(i), 0);
    CharacterChain(static_cast<std::uint16_t>(i), 0);
  }
  if (!paragraph_styles_.empty()) default_style_ = paragraph_styles_[0];
}

const DocParagraphStyle& DocStyleSheet::Resolve(std::uint16_t index, int depth) {
  static const DocParagraphStyle kNone;
  // Anything out of range, not a paragraph style or too deep in the chain resolves to empty
  // defaults; resolved_ is set only on return, so a based-on loop recurses until the depth limit.
  if (index >= styles_.size() || styles_[index].kind != 1 || depth > kMaxChain) return kNone;
  if (resolved_[index]) return paragraph_styles_[index];
  const Style& style = styles_[index];
  // The base's properties come first and this style's sprms go on top, character sprms applied
  // with the base's chp as reference.
  DocParagraphStyle info = Resolve(style.base, depth + 1);
  Chp base_chp = info.chp;
  ApplyCharacterSprms(style.character_sprms, base_chp, info.chp);
  ApplyParagraphSprms(style.paragraph_sprms, info.pap);
  info.pap.style = index;
  Pap own;
  ApplyParagraphSprms(style.paragraph_sprms, own);
  // Only the style's own outline level sets the role here, below 6 a heading one level deeper; a
  // recognized name then overrides it, and an identifier of 1 to 9 overrides both, capped at level
  // 6 (identifier 8 gives 6).
  if (own.outline_level) {
    bool heading = *own.outline_level < 6;
    info.role = heading ? ParagraphRole::kHeading : ParagraphRole::kBody;
    info.heading_level = heading ? *own.outline_level + 1 : 0;
  }
  if (std::optional<StyleNameRole> named = RoleOfStyleName(style.name)) {
    info.role = named->role;
    if (named->role == ParagraphRole::kHeading) info.heading_level = named->heading_level;
  }
  if (style.identifier >= 1 && style.identifier <= 9) {
    info.role = ParagraphRole::kHeading;
    info.heading_level = std::min(6, style.identifier);
  }
  paragraph_styles_[index] = std::move(info);
  resolved_[index] = true;
  return paragraph_styles_[index];
}

const DocParagraphStyle& DocStyleSheet::Paragraph(std::uint16_t index) const {
  // Out-of-range and non-paragraph indices get style 0's resolved properties.
  return index < paragraph_styles_.size() && styles_[index].kind == 1 ? paragraph_styles_[index]
                                                                      : default_style_;
}

const std::string& DocStyleSheet::CharacterChain(std::uint16_t index, int depth) {
  static const std::string kNone;
  if (index >= styles_.size() || styles_[index].kind != 2 || depth > kMaxChain) return kNone;
  if (character_chains_[index]) return *character_chains_[index];
  // The base's chain comes first so this style's sprms apply after it; a chain over kMaxChainSprms
  // bytes is emptied, leaving that style with no formatting, and styles based on it then start
  // from an empty chain.
  std::string chain = CharacterChain(styles_[index].base, depth + 1);
  chain += styles_[index].character_sprms.bytes();
  if (chain.size() > kMaxChainSprms) chain.clear();
  return *(character_chains_[index] = std::move(chain));
}

Chp DocStyleSheet::WithCharacterStyle(const Chp& base, std::uint16_t index) const {
  Chp chp = base;
  // Indices with no cached chain apply nothing, but chp.style is still set so that
  // IsCodeCharacterStyle can test it later.
  if (index < character_chains_.size() && character_chains_[index])
    ApplyCharacterSprms(ByteView(*character_chains_[index]), base, chp);
  chp.style = index;
  return chp;
}

bool DocStyleSheet::IsCodeCharacterStyle(std::uint16_t index) const {
  return index < styles_.size() && styles_[index].kind == 2 &&
         IsCodeCharacterStyleName(styles_[index].name);
}

}  // namespace doc
