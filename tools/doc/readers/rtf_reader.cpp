/*
 * Turns an RTF byte stream into a Document. Read pulls tokens: each { copies the current Group
 * onto groups_, so formatting, mode, story, link and open field are inherited, and each } pops it.
 * All other tokens go through HandleToken, where a group's first token lets StartGroup decide its
 * mode or hand it to a destination object. Text bytes wait in pending_ and are decoded by code
 * page in Flush, which runs before any group or formatting change; DeliverText then routes the
 * UTF-8 by mode. Footnotes get their own story on stories_, and pictures, notes, fields and
 * bookmarks finish when their group closes.
 */
#include "rtf_reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "../image_info.h"
#include "../xml_text.h"
#include "code_page.h"
#include "docx_numbering.h"
#include "lcid_language.h"
#include "rtf_font_table.h"
#include "rtf_formatting.h"
#include "rtf_info.h"
#include "rtf_list_table.h"
#include "rtf_picture.h"
#include "rtf_story.h"
#include "rtf_style_sheet.h"
#include "rtf_table_builder.h"
#include "rtf_tokenizer.h"
#include "word_fields.h"

namespace doc {
namespace {

// Real documents nest groups a few tens deep.
constexpr std::size_t kMaxGroupDepth = 1000;

// What the text of a group is.
enum class Mode {
  kText,              // document text, into the group's story
  kSkip,              // not read, nor any group inside
  kHandler,           // a destination read apart (font table, picture, ...)
  kFieldInstruction,  // a field's code
  kBookmarkName,
  kAlternative,        // \upr: text for old readers; only its \ud group is read
  kShapePropertyName,  // \sn of a shape property
  kShapeDescription,   // \sv of a shape's description
};

// Destinations whose text a book has no place for, or that repeat what
// another destination holds (\nonshppict, \shprslt, \listtext).
bool IsSkippedDestination(std::string_view word) {
  // Matched by exact name in a linear scan. Only a group's first word is checked against this
  // list.
  static const char* const kSkipped[] = {"colortbl",
                                         "filetbl",
                                         "revtbl",
                                         "rsidtbl",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "listtext",
                                         "pntext",
                                         "nonshppict",
                                         "shprslt",
                                         "ftnsep",
                                         "ftnsepc",
                                         "ftncn",
                                         "aftnsep",
                                         "aftnsepc",
                                         "aftncn",
                                         "xe",
                                         "tc",
                                         "tcn",
                                         "annotation",
                                         "atnid",
                                         "atnauthor",
                                         "atnref",
                                         "template",
                                         "private",
                                         "docvar",
                                         "userprops",
                                         "xmlnstbl",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "generator",
                                         "pgdsctbl",
                                         "do",
                                         "bkmkend",
                                         "objdata",
                                         "objclass",
                                         "nonesttables",
                                         "txe",
                                         "fldtype",
                                         "datafield",
                                         "pn"};
  for (const char* skipped : kSkipped) {
    if (word == skipped) return true;
  }
  return false;
}

// Destinations whose content is document text like the text around them.
bool IsTransparentDestination(std::string_view word) {
  // These are read as text even when marked with \*, which would otherwise skip an unknown
  // destination.
  return word == "shppict" || word == "shp" || word == "shpinst" || word == "shptxt" ||
         word == "object" || word == "result" || word == "nesttableprops";
}

// One entry for each open \field, innermost last. A group refers to its innermost field by a
// 1-based index, and 0 means no field is open.
struct Field {
  std::string instruction;
  std::string link;
  bool drops_result = false;  // a table of contents, which the navigation replaces
};

// Each new group starts as a copy of its parent and then resets only the per-group flags.
// handler_depth is 0 on the destination's own group and grows by one for each group nested inside
// it.
struct Group {
  Mode mode = Mode::kText;
  Mode resume_mode = Mode::kText;  // of an \upr group's \ud group
  bool fresh = true;               // no token read yet
  bool optional = false;           // \* seen
  RtfDestination* handler = nullptr;
  int handler_depth = 0;
  bool handler_started = false;  // GroupStart was called for it
  RtfCharacterFormat character;
  RtfParagraphFormat paragraph;
  int unicode_skip = 1;  // \ucN
  RtfStory* story = nullptr;
  std::string link;
  std::size_t field = 0;  // fields open outside this group
  bool opens_field = false;
  bool opens_note = false;
  NoteKind note_kind = NoteKind::kFootnote;
  bool opens_picture = false;
  bool opens_bookmark = false;
  bool nested_row_properties = false;
};

class RtfReader {
 public:
  // context_ holds references to styles_, numbering_ and document_. Those members are declared
  // before it, so they are constructed first.
  RtfReader(std::string_view bytes, const std::string& display_name)
      : tokenizer_(bytes), context_{display_name, styles_, numbering_, document_} {}

  Document Read();

 private:
  // Never empty while reading: Read pushes the root group first and stops before the root would be
  // popped.
  Group& top() { return groups_.back(); }
  void OpenGroup();
  void CloseGroup();
  // Decides what a group is from its first token; false when it is skipped.
  bool StartGroup(Group& group, const RtfToken& token);
  void HandleToken(const RtfToken& token);
  void ControlWord(const RtfToken& word);
  void ControlSymbol(char symbol);
  void TextWord(const RtfToken& word);
  void UnicodeCharacter(int parameter);
  // Text bytes wait here until the run ends, so that a double-byte
  // character written as two \'hh escapes decodes as one.
  void AddBytes(std::string_view bytes);
  void Flush();
  void DeliverText(std::string_view utf8);
  // Counts a token against the characters an \uN has left to skip.
  bool SkipsToken(std::size_t& length);
  int CodePageOf(const Group& group) const;
  Marks MarksOf(const RtfCharacterFormat& format) const;
  void EndPicture(Group& group);
  void EndNote(Group& group, RtfStory& outer);
  RtfRowDefinition& RowDefinitionFor(const Group& group);
  std::string LanguageOfText() const;

  RtfTokenizer tokenizer_;
  Document document_;
  RtfStyleSheet styles_;
  DocxNumbering numbering_;
  RtfReadContext context_;
  RtfFontTable fonts_;
  RtfListTable lists_;
  RtfInfo info_;
  RtfPicture picture_;
  CodePageDecoder decoder_;
  std::vector<Group> groups_;
  std::vector<Field> fields_;
  std::vector<std::unique_ptr<RtfStory>> stories_;  // the body, then open notes
  std::map<int, RtfRowDefinition> rows_;            // by table depth
  std::string pending_;
  int document_code_page_ = kWindowsLatin1;
  int default_font_ = 0;
  std::size_t skip_left_ = 0;
  char32_t high_surrogate_ = 0;
  std::string bookmark_;
  std::string shape_property_;
  std::string shape_description_;
  int images_ = 0;
  int notes_ = 0;
  int default_language_ = 0;                     // \deflangN
  std::map<int, std::size_t> text_by_language_;  // bytes of text by \langN
};

// The root is marked as not fresh, so it is never typed as a destination. The document's own {
// opens the first real group on top of it.
Document RtfReader::Read() {
  stories_.push_back(std::make_unique<RtfStory>(context_));
  Group root;
  root.story = stories_.front().get();
  root.fresh = false;
  groups_.push_back(root);
  for (RtfToken token = tokenizer_.Next(); token.kind != RtfToken::Kind::kEnd;
       token = tokenizer_.Next()) {
    if (token.kind == RtfToken::Kind::kGroupStart) {
      OpenGroup();
    } else if (token.kind == RtfToken::Kind::kGroupEnd) {
      // A } with only the root left ends the reading, and whatever follows it is ignored.
      if (groups_.size() == 1) break;  // the end of the document
      CloseGroup();
    } else {
      HandleToken(token);
    }
  }
  while (groups_.size() > 1) CloseGroup();  // a file cut short
  Flush();
  // The body is finished with the root's paragraph format, which is the format of the last
  // paragraph left open.
  Blocks blocks = stories_.front()->Finish(top().paragraph);
  document_.blocks = std::move(blocks);
  info_.FillIn(document_.metadata);
  document_.metadata.language = LanguageOfText();
  return std::move(document_);
}

// For example, 300 bytes marked with language A, 200 marked with B and 150 unmarked with A as the
// default give A a total of 450. On a tie, max_element keeps the first tag in map order. With no
// counted text, the default language's tag is returned.
std::string RtfReader::LanguageOfText() const {
  // The language most of the text is marked with; text marked with none is
  // in the document's default language.
  std::map<std::string, std::size_t> by_tag;
  for (const auto& [lcid, size] : text_by_language_) {
    std::string tag = LanguageOfLcid(lcid != 0 ? lcid : default_language_);
    if (!tag.empty()) by_tag[tag] += size;
  }
  auto most = std::max_element(by_tag.begin(), by_tag.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == by_tag.end() ? LanguageOfLcid(default_language_) : most->first;
}

void RtfReader::OpenGroup() {
  Flush();
  skip_left_ = 0;
  if (groups_.size() >= kMaxGroupDepth) {
    context_.Fail("has groups nested too deeply (more than " + std::to_string(kMaxGroupDepth) +
                  " levels)");
  }
  Group group = top();
  group.fresh = true;
  group.optional = false;
  group.handler_started = false;
  group.opens_field = group.opens_note = group.opens_picture = group.opens_bookmark = false;
  // Fields already open, not a new one; the group only becomes a field's owner when StartGroup
  // sees \field.
  group.field = fields_.size();
  if (group.handler) ++group.handler_depth;
  groups_.push_back(std::move(group));
}

void RtfReader::CloseGroup() {
  // Flush runs while the closing group is still on top, so its text is decoded with its own code
  // page and mode.
  Flush();
  skip_left_ = 0;
  Group& group = top();
  if (group.mode == Mode::kHandler && group.handler_started && group.handler_depth > 0)
    group.handler->GroupEnd(group.handler_depth);
  // The list tables are handed to numbering each time the outermost table group closes.
  if (group.mode == Mode::kHandler && group.handler_depth == 0 && group.handler == &lists_)
    lists_.DefineIn(numbering_);
  if (group.opens_picture) EndPicture(group);
  // The instruction group itself has opens_field false, so this branch tells it apart from the
  // \field group. Once the whole instruction is gathered, the link and the table-of-contents check
  // are worked out from it before \fldrslt is read.
  if (group.mode == Mode::kFieldInstruction && group.field > 0 && group.opens_field == false) {
    Field& field = fields_[group.field - 1];
    field.link = HyperlinkFieldTarget(field.instruction);
    field.drops_result = IsTableOfContentsField(field.instruction);
  }
  // The anchor goes at the place where the bookmark starts. The "_GoBack" name is left out.
  if (group.opens_bookmark && !bookmark_.empty() && bookmark_ != "_GoBack")
    group.story->AddInline(Inline{Anchor{bookmark_}, 0, {}});
  // The group is moved out before the pop because EndNote needs the parent, which becomes top()
  // after the pop.
  Group closed = std::move(group);
  groups_.pop_back();
  // Shrinking to the count saved at open drops this field and any field opened inside it.
  if (closed.opens_field) fields_.resize(closed.field);
  if (closed.opens_note) EndNote(closed, *top().story);
}

int RtfReader::CodePageOf(const Group& group) const {
  // Uses the handler's code page, or else the font's. A non-positive value falls back to the
  // document's code page.
  int code_page = group.mode == Mode::kHandler ? group.handler->CodePage()
                                               : fonts_.CodePage(group.character.font);
  return code_page > 0 ? code_page : document_code_page_;
}

Marks RtfReader::MarksOf(const RtfCharacterFormat& f) const {
  Marks marks = 0;
  if (f.bold) marks |= kStrong;
  if (f.italic) marks |= kEmphasis;
  if (f.underline) marks |= kUnderline;
  if (f.strike) marks |= kStrike;
  if (f.small_caps) marks |= kSmallCaps;
  if (f.vertical > 0) marks |= kSuperscript;
  if (f.vertical < 0) marks |= kSubscript;
  // The body font says nothing about code, even when it is fixed-pitch.
  if ((f.font != default_font_ && fonts_.IsMonospace(f.font)) ||
      styles_.IsCodeCharacterStyle(f.character_style))
    marks |= kCode;
  return marks;
}

// For example, with 1 character left to skip and a 3-byte text, 1 is skipped, length becomes 2 and
// the method returns true.
bool RtfReader::SkipsToken(std::size_t& length) {
  std::size_t skipped = std::min(skip_left_, length);
  skip_left_ -= skipped;
  length -= skipped;
  return skipped > 0;
}

void RtfReader::AddBytes(std::string_view bytes) {
  Group& group = top();
  if (group.mode == Mode::kSkip || group.mode == Mode::kAlternative) return;
  // A raw-text handler, such as the picture at its own depth, gets undecoded bytes at once and
  // never passes through pending_.
  if (group.mode == Mode::kHandler && group.handler->WantsRawText(group.handler_depth)) {
    group.handler->Text(bytes, group.handler_depth);
    return;
  }
  pending_ += bytes;
}

void RtfReader::Flush() {
  if (pending_.empty()) return;
  std::string text = decoder_.Decode(pending_, CodePageOf(top()));
  pending_.clear();
  DeliverText(text);
}

void RtfReader::DeliverText(std::string_view utf8) {
  Group& group = top();
  switch (group.mode) {
    case Mode::kText:
      // Hidden and deleted text is dropped and is not counted toward the document's language.
      if (group.character.hidden || group.character.deleted) break;
      group.story->AddText(utf8, MarksOf(group.character), group.link);
      text_by_language_[group.character.language] += utf8.size();
      break;
    case Mode::kHandler:
      group.handler->Text(utf8, group.handler_depth);
      break;
    case Mode::kFieldInstruction:
      if (group.field > 0) fields_[group.field - 1].instruction += utf8;
      break;
    case Mode::kBookmarkName:
      bookmark_ += utf8;
      break;
    case Mode::kShapeDescription:
      shape_description_ += utf8;
      break;
    case Mode::kShapePropertyName:
      shape_property_ += utf8;
      break;
    default:
      break;
  }
}

void RtfReader::UnicodeCharacter(int parameter) {
  Flush();
  skip_left_ = static_cast<std::size_t>(std::max(0, top().unicode_skip));
  // Characters are signed 16-bit numbers; anything else is no character.
  if (parameter < -32768 || parameter > 65535) return;
  char32_t code = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter);
  // A high surrogate waits for its low partner. A low one with no high before it is dropped.
  if (code >= 0xD800 && code <= 0xDBFF) {
    high_surrogate_ = code;
    return;
  }
  if (code >= 0xDC00 && code <= 0xDFFF) {
    if (high_surrogate_ == 0) return;
    // For example, high 0xD83D and low 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    code = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (code - 0xDC00);
  }
  high_surrogate_ = 0;
  // Symbol fonts keep their pictures in the private use area.
  if (code >= 0xF000 && code <= 0xF0FF && fonts_.IsSymbol(top().character.font)) return;
  std::string text;
  AppendUtf8(text, code);
  DeliverText(text);
}

bool RtfReader::StartGroup(Group& group, const RtfToken& token) {
  group.fresh = false;
  // A first token that is not a control word is treated as an empty word, which matches nothing
  // below, so the group keeps its inherited mode.
  std::string_view word = token.kind == RtfToken::Kind::kControlWord ? token.name : "";
  if (group.mode == Mode::kSkip) return false;
  if (group.mode == Mode::kAlternative) {
    group.mode = word == "ud" ? group.resume_mode : Mode::kSkip;
    return group.mode != Mode::kSkip;
  }
  if (group.mode == Mode::kHandler) {
    // Inside a handler, a \* group is read only when the handler accepts its word, as the picture
    // does for \picprop.
    if (group.optional && !group.handler->TakesOptional(word)) {
      group.mode = Mode::kSkip;
      return false;
    }
    group.handler->GroupStart(group.handler_depth);
    group.handler_started = true;
    return true;
  }
  auto start_handler = [&](RtfDestination& handler) {
    group.mode = Mode::kHandler;
    group.handler = &handler;
    group.handler_depth = 0;
  };
  if (word == "fonttbl") {
    start_handler(fonts_);
  } else if (word == "stylesheet") {
    start_handler(styles_);
  } else if (word == "listtable" || word == "listoverridetable") {
    start_handler(lists_);
  } else if (word == "info") {
    start_handler(info_);
  } else if (word == "pict") {
    start_handler(picture_);
    // The shared picture object is cleared before a new \pict fills it.
    picture_.Reset();
    group.opens_picture = true;
  } else if (word == "footnote") {
    stories_.push_back(std::make_unique<RtfStory>(context_));
    group.story = stories_.back().get();
    group.opens_note = true;
    group.mode = Mode::kText;
    group.link.clear();
    // The note starts with a fresh link and paragraph format, so it does not inherit the body's
    // link or paragraph settings.
    group.paragraph = RtfParagraphFormat{};
  } else if (word == "field") {
    // A field in a field's code is part of that code.
    if (group.mode != Mode::kText) {
      group.mode = Mode::kSkip;
      return false;
    }
    fields_.push_back({});
    // The group records its field's 1-based index, so nested groups reach it through fields_[field
    // - 1].
    group.field = fields_.size();
    group.opens_field = true;
  } else if (word == "fldinst") {
    // The instruction is read only inside a field; a stray \fldinst is skipped.
    group.mode = group.field > 0 ? Mode::kFieldInstruction : Mode::kSkip;
  } else if (word == "fldrslt") {
    if (group.field > 0) {
      const Field& field = fields_[group.field - 1];
      if (field.drops_result) group.mode = Mode::kSkip;
      // The link found in the instruction is carried by the result text and by every group nested
      // in it.
      if (!field.link.empty()) group.link = field.link;
    }
  } else if (word == "bkmkstart") {
    group.mode = group.mode == Mode::kText ? Mode::kBookmarkName : Mode::kSkip;
    group.opens_bookmark = group.mode == Mode::kBookmarkName;
    bookmark_.clear();
  } else if (word == "upr") {
    group.resume_mode = group.mode;
    group.mode = Mode::kAlternative;
  } else if (word == "shp") {
    // The description is cleared at each shape, so a stale one cannot attach to a later picture.
    shape_description_.clear();
  } else if (word == "sp") {
    shape_property_.clear();
  } else if (word == "sn") {
    group.mode = Mode::kShapePropertyName;
  } else if (word == "sv") {
    // Of a shape's properties, its picture (pib) and description are read.
    if (shape_property_ == "wzDescription") {
      group.mode = Mode::kShapeDescription;
      shape_description_.clear();
    } else if (shape_property_ != "pib") {
      group.mode = Mode::kSkip;
    }
  } else if (IsSkippedDestination(word) || (group.optional && !IsTransparentDestination(word))) {
    group.mode = Mode::kSkip;
  } else if (word == "nesttableprops") {
    // Row words in this group apply to the nested table's row definition, as RowDefinitionFor
    // shows.
    group.nested_row_properties = true;
  }
  return group.mode != Mode::kSkip;
}

void RtfReader::HandleToken(const RtfToken& token) {
  Group& group = top();
  if (group.fresh) {
    // A \* as a group's first token only marks the group as optional. The next token then decides
    // its type.
    if (token.kind == RtfToken::Kind::kControlSymbol && token.symbol == '*') {
      group.optional = true;
      return;
    }
    if (!StartGroup(group, token)) return;
  }
  if (group.mode == Mode::kSkip) return;
  std::size_t length = 1;
  switch (token.kind) {
    case RtfToken::Kind::kText:
      length = token.text.size();
      SkipsToken(length);
      // Skipping removes bytes from the front, so the tail is kept. For example, "abc" with 1
      // character to skip passes on "bc".
      AddBytes(token.text.substr(token.text.size() - length));
      return;
    case RtfToken::Kind::kHexByte:
      if (SkipsToken(length)) return;
      AddBytes(std::string_view(reinterpret_cast<const char*>(&token.byte), 1));
      return;
    case RtfToken::Kind::kBinary:
      if (SkipsToken(length)) return;
      if (group.mode == Mode::kHandler) group.handler->Binary(token.text, group.handler_depth);
      return;
    case RtfToken::Kind::kControlSymbol:
      if (SkipsToken(length)) return;
      ControlSymbol(token.symbol);
      return;
    case RtfToken::Kind::kControlWord:
      if (token.name != "u" && SkipsToken(length)) return;
      ControlWord(token);
      return;
    default:
      return;
  }
}

void RtfReader::ControlSymbol(char symbol) {
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      // An escaped brace or backslash is a plain byte and joins the pending run like other text.
      AddBytes(std::string_view(&symbol, 1));
      break;
    case '~':
      // These symbols deliver a fixed UTF-8 character. Pending bytes go out first so the order is
      // kept; any other symbol is ignored.
      Flush();
      DeliverText("\xC2\xA0");
      break;
    case '-':
      Flush();
      DeliverText("\xC2\xAD");
      break;
    case '_':
      Flush();
      DeliverText("\xE2\x80\x91");
      break;
    default:
      break;
  }
}

void RtfReader::ControlWord(const RtfToken& word) {
  if (word.name == "u") {
    if (word.has_parameter) UnicodeCharacter(word.parameter);
    return;
  }
  // Any other word may change the font, the marks or the group, so the pending text is decoded
  // under the old settings first.
  Flush();
  Group& group = top();
  if (word.name == "uc") {
    // Set on the group, so it applies inside nested groups and ends when this group closes.
    group.unicode_skip = std::max(0, word.parameter);
    return;
  }
  if (group.mode == Mode::kHandler) {
    group.handler->ControlWord(word, group.handler_depth);
    return;
  }
  // The first of these to accept the word wins: character format, then paragraph format, then row
  // definition.
  if (ApplyCharacterWord(word, default_font_, group.character)) return;
  if (ApplyParagraphWord(word, group.paragraph)) return;
  if (RowDefinitionFor(group).Apply(word)) return;
  std::string_view name = word.name;
  if (name == "ansicpg" && word.parameter > 0) {
    document_code_page_ = word.parameter;
  } else if (name == "ansi" || name == "mac" || name == "pc" || name == "pca") {
    // Each character-set word chooses a fixed code page, which is used when no font gives one.
    document_code_page_ = name == "ansi" ? 1252 : name == "mac" ? 10000 : name == "pc" ? 437 : 850;
  } else if (name == "deff") {
    default_font_ = word.parameter;
    // The current group's font is set too, so text before any \f word uses the default font.
    group.character.font = default_font_;
  } else if (name == "deflang") {
    default_language_ = word.parameter;
  } else if (name == "ftnalt") {
    // Set on the group, so a note opened in this group or below becomes an endnote when EndNote
    // reads its kind.
    group.note_kind = NoteKind::kEndnote;
  } else if (group.mode == Mode::kText) {
    TextWord(word);
  }
}

void RtfReader::TextWord(const RtfToken& word) {
  Group& group = top();
  RtfStory& story = *group.story;
  std::string_view name = word.name;
  auto special = [&](const char* text) { DeliverText(text); };
  // Both a paragraph mark and a section mark end the current paragraph.
  if (name == "par" || name == "sect") {
    story.EndParagraph(group.paragraph);
  } else if (name == "line") {
    if (!group.character.hidden && !group.character.deleted)
      story.AddInline(Inline{LineBreak{}, MarksOf(group.character), group.link});
  } else if (name == "page") {
    story.AddBlock(Block{PageBreak{}});
  } else if (name == "tab") {
    special("\t");
  } else if (name == "column") {
    special(" ");
  } else if (name == "cell") {
    story.EndCell(group.paragraph, 1);
  } else if (name == "nestcell") {
    // A nested cell ends at the table depth given by the paragraph's \itapN.
    story.EndCell(group.paragraph, group.paragraph.table_depth);
  } else if (name == "row") {
    // Outer rows use row definition 1. Indexing the map creates an empty definition if none was
    // set.
    story.EndRow(rows_[1], 1);
  } else if (name == "nestrow") {
    // A nested row is at depth 2 or more, even when no \itap was given.
    int depth = std::max(2, group.paragraph.table_depth);
    story.EndRow(rows_[depth], depth);
  } else if (name == "emdash") {
    special("\xE2\x80\x94");
  } else if (name == "endash") {
    special("\xE2\x80\x93");
  } else if (name == "lquote") {
    special("\xE2\x80\x98");
  } else if (name == "rquote") {
    special("\xE2\x80\x99");
  } else if (name == "ldblquote") {
    special("\xE2\x80\x9C");
  } else if (name == "rdblquote") {
    special("\xE2\x80\x9D");
  } else if (name == "bullet") {
    special("\xE2\x80\xA2");
  } else if (name == "emspace") {
    special("\xE2\x80\x83");
  } else if (name == "enspace") {
    special("\xE2\x80\x82");
  } else if (name == "qmspace") {
    special("\xE2\x80\x85");
  } else if (name == "zwj") {
    special("\xE2\x80\x8D");
  } else if (name == "zwnj") {
    special("\xE2\x80\x8C");
  }
}

RtfRowDefinition& RtfReader::RowDefinitionFor(const Group& group) {
  int depth = group.nested_row_properties ? std::max(2, group.paragraph.table_depth) : 1;
  // The depth is clamped to 64 to keep the row map's keys bounded.
  return rows_[std::min(depth, 64)];
}

void RtfReader::EndPicture(Group& group) {
  const std::string& data = picture_.data();
  std::string alt = picture_.Description();
  // The picture's own properties come first, then the enclosing shape's description. That
  // description is cleared so it is used only once.
  if (alt.empty()) alt = shape_description_;
  shape_description_.clear();
  std::string id;
  if (!data.empty()) {
    ImageInfo info = InspectImage(data);
    std::string too_large = ImageTooLarge(data, info);
    if (!too_large.empty()) context_.Fail("has a picture that is too large (" + too_large + ")");
    // Only data that InspectImage identifies gets an image, numbered in order as rtf-image-1,
    // rtf-image-2 and so on.
    if (!info.media_type.empty()) {
      id = "rtf-image-" + std::to_string(++images_);
      document_.images[id] = ImageData{info.media_type, data};
    }
  }
  // A picture in a format a book cannot carry is kept by its description.
  if (id.empty() && alt.empty()) return;
  group.story->AddBlock(Block{Image{id, alt, picture_.width_pt(), picture_.height_pt()}});
}

void RtfReader::EndNote(Group& note, RtfStory& outer) {
  bool endnote = note.note_kind == NoteKind::kEndnote;
  // One counter numbers both kinds, so a footnote and then an endnote become "fn1" and "en2".
  std::string id = (endnote ? "en" : "fn") + std::to_string(++notes_);
  Blocks blocks = note.story->Finish(note.paragraph);
  // The note's story is the last one pushed, because it was opened after any outer story.
  stories_.pop_back();
  document_.notes.push_back(Note{id, note.note_kind, std::move(blocks)});
  // The note reference goes into the parent's story and carries the parent's link.
  outer.AddInline(Inline{NoteRef{id}, 0, top().link});
}

}  // namespace

Document ReadRtf(std::string_view bytes, const std::string& display_name) {
  // A new reader is built for each call, so no state is shared between documents.
  return RtfReader(bytes, display_name).Read();
}

}  // namespace doc
