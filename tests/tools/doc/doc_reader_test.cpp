// The Word 97-2003 (.doc) reader on documents made in code: each structure
// of the format as Word writes it, and the files it refuses.
#include <gtest/gtest.h>

#include "doc_error.h"
#include "document_io.h"
#include "model_text.h"
#include "readers/doc_reader.h"
#include "test_support.h"
#include "word_file_maker.h"

namespace doc_test {
namespace {

using doc::Marks;

// Paragraphs of a document, each with its style and paragraph sprms, and
// ended by its mark (a paragraph mark, or a cell mark in tables).
struct Para {
  // The defaults give a plain paragraph of style 0 with no sprms, ended by '\r'; table cells pass
  // '\a' as their mark.
  Para(std::u16string text, std::uint16_t style = 0, std::string sprms = "", char16_t mark = u'\r')
      : text(std::move(text)), style(style), sprms(std::move(sprms)), mark(mark) {}
  std::u16string text;
  std::uint16_t style;
  std::string sprms;
  char16_t mark;
};

// Appends each paragraph's text, records its mark's position with its style and sprms, then
// appends the mark. For {"ab"} and {"c"} the text is "ab\rc\r", with records at 2 and 4.
WordFileParts Paragraphs(const std::vector<Para>& paragraphs) {
  WordFileParts file_parts;
  for (const Para& p : paragraphs) {
    file_parts.text += p.text;
    file_parts.paragraphs.push_back(
        {static_cast<std::uint32_t>(file_parts.text.size()), p.style, p.sprms});
    file_parts.text += p.mark;
  }
  return file_parts;
}

// Index of the first occurrence of part in the UTF-16 text, with an expectation failure if there
// is none.
std::uint32_t Find(const WordFileParts& file_parts, const std::u16string& part) {
  std::size_t at = file_parts.text.find(part);
  EXPECT_NE(at, std::u16string::npos);
  return static_cast<std::uint32_t>(at);
}

// Character sprms for the first occurrence of part.
void Format(WordFileParts& file_parts, const std::u16string& part, const std::string& sprms) {
  // The range is half-open, from the occurrence's start to its start plus part's length.
  std::uint32_t at = Find(file_parts, part);
  file_parts.characters.push_back({at, at + static_cast<std::uint32_t>(part.size()), sprms});
}

// Builds the whole file in memory and reads it under the name "made.doc".
doc::Document Read(const WordFileParts& file_parts) {
  std::string bytes = MakeWordFile(file_parts);
  return doc::ReadDoc(doc::PackageBytes{bytes}, "made.doc");
}

// Any block that is neither a heading nor a paragraph makes std::get throw.
const doc::Inlines& InlinesOf(const doc::Block& block) {
  if (auto* heading = std::get_if<doc::Heading>(&block.content)) return heading->content;
  return std::get<doc::Paragraph>(block.content).content;
}

// The marks of the inline that holds text.
Marks MarksOf(const doc::Inlines& inlines, const std::string& text) {
  // Returns the marks of the first text inline containing text; if there is none, it records a
  // failure and returns no marks.
  for (const doc::Inline& in : inlines) {
    auto* t = std::get_if<doc::Text>(&in.content);
    if (t && t->text.find(text) != std::string::npos) return in.marks;
  }
  ADD_FAILURE() << "no inline holds " << text;
  return 0;
}

std::string Sprm32(std::uint16_t code, std::uint32_t value) {
  return Sprm(code, U32(value));
}

TEST(DocReader, TextComesFromEightBitAndUtf16Pieces) {
  WordFileParts file_parts =
      Paragraphs({{u"Caf\u00e9 \u201cquoted\u201d \u2014 \u20ac5"},
                  {u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac and \U0001D11E clef"}});
  // The split at 10 falls inside "quoted", between "quot" and "ed", so one word spans both pieces
  // and must still read whole.
  file_parts.piece_starts = {0, 10};  // 8-bit, then UTF-16 for the Greek
  std::string expected = "p Café “quoted” — €5\np Ελληνικά and 𝄞 clef\n";
  EXPECT_EQ(Outline(Read(file_parts).blocks), expected);
  // With utf16 set every piece is UTF-16, and the outline must not change.
  file_parts.utf16 = true;
  EXPECT_EQ(Outline(Read(file_parts).blocks), expected);
}

TEST(DocReader, FastSavedPiecesReadInTextOrderWithTheirOwnFormatting) {
  WordFileParts file_parts = Paragraphs({{u"First part, second part, third part."}});
  // 12 is where "second" starts and 24 is the space before "third", so each piece holds one "part"
  // phrase.
  file_parts.piece_starts = {0, 12, 24};
  file_parts.pieces_reversed = true;  // the last piece comes first in the stream
  file_parts.property_lists = {Sprm8(0x0835, 1)};
  // The second piece names property list 0 (bold); the third carries a
  // short modifier: italic (index 0x56) on.
  file_parts.piece_modifiers = {0, 0x0001, (0x56 << 1) | (1 << 8)};
  doc::Document d = Read(file_parts);
  ASSERT_EQ(Outline(d.blocks), "p First part, second part, third part.\n");
  const doc::Inlines& inlines = InlinesOf(d.blocks[0]);
  // The first piece has no modifier and the paragraph has no style, so it stays plain.
  EXPECT_EQ(MarksOf(inlines, "First"), 0);
  EXPECT_EQ(MarksOf(inlines, "second"), doc::kStrong);
  EXPECT_EQ(MarksOf(inlines, "third"), doc::kEmphasis);
}

TEST(DocReader, CharacterPropertiesBecomeMarksAndHiddenTextIsLeftOut) {
  struct Case {
    std::u16string word;
    std::string sprms;
    Marks marks;
  };
  const Case cases[] = {
      {u"bold", Sprm8(0x0835, 1), doc::kStrong},
      {u"italic", Sprm8(0x0836, 1), doc::kEmphasis},
      {u"struck", Sprm8(0x0837, 1), doc::kStrike},
      {u"doubled", Sprm8(0x2A53, 1), doc::kStrike},
      {u"underlined", Sprm8(0x2A3E, 1), doc::kUnderline},
      {u"raised", Sprm8(0x2A48, 1), doc::kSuperscript},
      {u"lowered", Sprm8(0x2A48, 2), doc::kSubscript},
      {u"capitals", Sprm8(0x083A, 1), doc::kSmallCaps},
      {u"both", Sprm8(0x0835, 1) + Sprm8(0x0836, 1), doc::kStrong | doc::kEmphasis},
      // Against a bold paragraph style: "the opposite of the style" is plain.
      {u"unstyled", Sprm8(0x0835, 0x81), 0},
  };
  // Every paragraph takes style 2, the first entry given to StyleSheet, whose character sprms make
  // it bold.
  std::vector<Para> paragraphs;
  for (const Case& c : cases) paragraphs.push_back({u"a " + c.word + u" word", 2});
  paragraphs.push_back({u"shown secret gone", 2});
  WordFileParts file_parts = Paragraphs(paragraphs);
  file_parts.tables[1] = StyleSheet({{"Loud", 0xFFE, 1, 0, "", Sprm8(0x0835, 1)}});
  for (const Case& c : cases) Format(file_parts, c.word, c.sprms);
  // The hidden " secret" and the deleted " gone" both leave the text, so the last paragraph reads
  // just "shown".
  Format(file_parts, u" secret", Sprm8(0x083C, 1));  // hidden
  Format(file_parts, u" gone", Sprm8(0x0800, 1));    // a tracked deletion
  doc::Document d = Read(file_parts);
  // One block per case, plus one for the last paragraph.
  ASSERT_EQ(d.blocks.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string word = doc::PlainText(InlinesOf(d.blocks[i]));
    // Strips "a " and " word": "a bold word" is 11 characters, and substr(2, 4) gives "bold".
    word = word.substr(2, word.size() - 7);
    // The style's bold joins each case's own marks; only "unstyled" expects none.
    Marks expected = cases[i].marks | (word == "unstyled" ? 0 : doc::kStrong);
    EXPECT_EQ(MarksOf(InlinesOf(d.blocks[i]), word), expected) << word;
  }
  EXPECT_EQ(doc::PlainText(InlinesOf(d.blocks.back())), "shown");
}

TEST(DocReader, HeadingsComeFromStyleIdentifiersNamesAndOutlineLevels) {
  WordFileParts file_parts = Paragraphs({
      {u"Garden Diary", 6},
      {u"Erster Teil", 2},  // "heading 1" in German: known by its identifier
      {u"By name", 3},
      {u"By its style's outline level", 4},
      {u"By its own outline level", 0, Sprm8(0x2640, 0)},
      {u"Not a heading after all", 3, Sprm8(0x2640, 9)},
      {u"git log --oneline", 5},
      {u"git status", 5},
      {u"Wise words.", 7},
  });
  // The entries with 1 and 62 carry their own identifiers; for the 0xFFE entries, name and outline
  // level must decide.
  file_parts.tables[1] = StyleSheet({{"\u00dcberschrift 1", 1, 1, 0, "", Sprm8(0x0835, 1)},
                                     {"heading 3", 0xFFE, 1, 0, "", ""},
                                     {"Chapter Head", 0xFFE, 1, 0, Sprm8(0x2640, 1), ""},
                                     {"Source Code", 0xFFE, 1, 0, "", ""},
                                     {"Title", 62, 1, 0, "", ""},
                                     {"Quote", 0xFFE, 1, 0, "", ""}});
  doc::Document d = Read(file_parts);
  // Outline level n gives h(n+1): level 1 on the style gives h2 and level 0 on the paragraph gives
  // h1. Level 9 makes no heading, even on the "heading 3" style. Adjacent code paragraphs join in
  // one code block, and the quote wraps its paragraph.
  EXPECT_EQ(Outline(d.blocks),
            "h1 Garden Diary\nh1 Erster Teil\nh3 By name\nh2 By its style's outline level\n"
            "h1 By its own outline level\np Not a heading after all\n"
            "code git log --oneline\ngit status\nquote\n  p Wise words.\n");
  // The first heading, from the "Title" style, also becomes the document's title.
  EXPECT_EQ(d.metadata.title, "Garden Diary");
  // A heading's own bold look is not emphasis.
  EXPECT_EQ(MarksOf(InlinesOf(d.blocks[1]), "Erster"), 0);
}

TEST(DocReader, ListsFollowTheListTablesWithLevelsStartsAndOverrides) {
  // Each item carries its list number in one sprm and its level in another; paragraphs without
  // them end the list.
  auto item = [](const char16_t* text, int list, int level = 0) {
    return Para{text, 0, Sprm16(0x460B, static_cast<std::uint16_t>(list)) + Sprm8(0x260A, level)};
  };
  WordFileParts file_parts = Paragraphs({item(u"one", 1),
                                         item(u"nested", 1, 1),
                                         item(u"two", 1),
                                         {u"between"},
                                         item(u"first", 2),
                                         item(u"second", 2),
                                         {u"between"},
                                         item(u"fifth", 3),
                                         item(u"sixth", 4),
                                         {u"between"},
                                         item(u"iii", 5)});
  // Each entry lists its levels as {format, start}, then its overrides, then an identifier shared
  // by entries of the same list.
  auto [lists, overrides] = ListTables({
      {{{23, 1}, {23, 1}}, {}, 0},  // bullets, nested bullets
      {{{0, 1}}, {}, 0},            // decimal
      {{{0, 1}}, {{0, 5}}, 7},      // decimal, restarted at 5 by its override entry
      {{{0, 1}}, {}, 7},            // the same list's usual entry: goes on with it
      {{{2, 3}}, {}, 0},            // lower roman from iii
  });
  file_parts.tables[73] = lists;
  file_parts.tables[74] = overrides;
  // List 4 shares 7 with list 3, so "sixth" continues the ol that list 3 restarted at 5. "nested",
  // at level 1, sits inside the item before it.
  EXPECT_EQ(Outline(Read(file_parts).blocks),
            "ul\n  li\n    p one\n    ul\n      li\n        p nested\n  li\n    p two\n"
            "p between\nol 1\n  li\n    p first\n  li\n    p second\n"
            "p between\nol 5\n  li\n    p fifth\n  li\n    p sixth\n"
            "p between\nol 3\n  li\n    p iii\n");
}

// sprmTDefTable for cells with these edges (twips) and TC80 flags.
std::string RowDefinition(const std::vector<int>& edges, const std::vector<std::uint16_t>& flags) {
  // The operand is the cell count, then each edge as 16 bits, then each cell's flags followed by
  // 18 zero bytes. Three cells take 1 + 4*2 + 3*20 = 69 bytes.
  std::string operand(1, static_cast<char>(edges.size() - 1));
  for (int edge : edges) operand += U16(static_cast<std::uint16_t>(edge));
  for (std::uint16_t flag : flags) operand += U16(flag) + std::string(18, '\0');
  return Sprm(0xD608, operand);
}

TEST(DocReader, TablesKeepHeaderRowsMergedCellsAndNestedTables) {
  const std::string cell = Sprm8(0x2416, 1);
  // An empty paragraph ended by '\a', carrying one more sprm and the row's definition, ends the
  // row.
  auto row_end = [&](const std::string& definition) {
    return Para{u"", 0, cell + Sprm8(0x2417, 1) + definition, u'\a'};
  };
  // Three columns, each 2000 twips wide.
  const std::vector<int> three{0, 2000, 4000, 6000};
  WordFileParts file_parts = Paragraphs({
      {u"A", 0, cell, u'\a'},
      {u"B", 0, cell, u'\a'},
      {u"C", 0, cell, u'\a'},
      row_end(RowDefinition(three, {0, 0, 0}) + Sprm8(0x3404, 1)),
      {u"D", 0, cell, u'\a'},
      {u"E", 0, cell, u'\a'},
      {u"F", 0, cell, u'\a'},
      row_end(RowDefinition(three, {0x0060, 0, 0})),  // D starts a vertical merge
      {u"", 0, cell, u'\a'},
      {u"G", 0, cell, u'\a'},
      row_end(RowDefinition({0, 2000, 6000}, {0x0020, 0})),  // merged into D; G is two wide
      {u"H", 0, cell, u'\a'},
      {u"I", 0, cell, u'\a'},
      {u"", 0, cell, u'\a'},
      row_end(RowDefinition(three, {0, 0x0001, 0x0002})),  // I and the next merged
      {u"after"},
  });
  EXPECT_EQ(Outline(Read(file_parts).blocks),
            "table\n  th-row\n    cell 1x1\n      p A\n    cell 1x1\n      p B\n    cell 1x1\n"
            "      p C\n  row\n    cell 1x2\n      p D\n    cell 1x1\n      p E\n    cell 1x1\n"
            "      p F\n  row\n    cell 2x1\n      p G\n  row\n    cell 1x1\n      p H\n"
            "    cell 2x1\n      p I\np after\n");

  // A table in a cell: its paragraphs are one level deeper and mark their
  // cells and rows with paragraph marks.
  const std::string inner = cell + Sprm32(0x6649, 2);
  // Inner paragraphs carry 2 instead of 1 in Sprm32(0x6649). The inner row ends on an empty
  // paragraph with extra sprms and its own definition, then the outer cell closes with '\a'.
  WordFileParts nested = Paragraphs({
      {u"Outer", 0, cell + Sprm32(0x6649, 1)},
      {u"x", 0, inner + Sprm8(0x244B, 1)},
      {u"y", 0, inner + Sprm8(0x244B, 1)},
      {u"", 0, inner + Sprm8(0x244B, 1) + Sprm8(0x244C, 1) + RowDefinition({0, 900, 1800}, {0, 0})},
      {u"", 0, cell + Sprm32(0x6649, 1), u'\a'},
      row_end(RowDefinition({0, 2000}, {0})),
  });
  EXPECT_EQ(Outline(Read(nested).blocks),
            "table\n  row\n    cell 1x1\n      p Outer\n      table\n        row\n"
            "          cell 1x1\n            p x\n          cell 1x1\n            p y\n");
}

// A string table of bookmark names and the table of their starts.
void AddBookmarks(WordFileParts& file_parts,
                  const std::vector<std::pair<std::u16string, std::uint32_t>> marks) {
  // The names table holds a header with the count, then each name as its length and UTF-16 units.
  // The starts table holds each start, then the text length, then one zero item per mark.
  std::string names = U16(0xFFFF) + U16(static_cast<std::uint32_t>(marks.size())) + U16(0);
  std::string positions, items;
  for (const auto& [name, at] : marks) {
    names += U16(static_cast<std::uint32_t>(name.size()));
    for (char16_t c : name) names += U16(c);
    positions += U32(at);
    items += U32(0);
  }
  file_parts.tables[21] = names;
  file_parts.tables[22] =
      positions + U32(static_cast<std::uint32_t>(file_parts.text.size())) + items;
}

TEST(DocReader, FieldsKeepTheirResultsAndLinksAndTheContentsFieldGoes) {
  WordFileParts file_parts = Paragraphs({
      {u"See \x13 HYPERLINK \"https://example.org/\" \x14the site\x15, \x13 HYPERLINK \\l "
       u"\"target\" \x14the target\x15 and page \x13 PAGE \x14"
       u"7\x15."},
      {u"\x13 TOC \\o \"1-3\" \\h \x14"
       u"Entry one"},
      {u"Entry two\x15"},
      {u"Target heading"},
  });
  // The "target" bookmark starts at "Target heading", where it must become an anchor.
  AddBookmarks(file_parts, {{u"target", Find(file_parts, u"Target")}, {u"_GoBack", 0}});
  doc::Document d = Read(file_parts);
  // The TOC field spans two paragraphs, and both paragraphs go with it.
  ASSERT_EQ(Outline(d.blocks), "p See the site, the target and page 7.\np Target heading\n");
  std::map<std::string, std::string> links;
  for (const doc::Inline& in : InlinesOf(d.blocks[0])) {
    // The keys are whole inline texts, so the PAGE result "7" sits inside " and page 7.", which
    // has no link.
    if (auto* t = std::get_if<doc::Text>(&in.content)) links[t->text] = in.link;
  }
  EXPECT_EQ(links["the site"], "https://example.org/");
  EXPECT_EQ(links["the target"], "#target");
  EXPECT_EQ(links[" and page 7."], "");
  const doc::Inlines& target = InlinesOf(d.blocks[1]);
  ASSERT_FALSE(target.empty());
  // The bookmark becomes an anchor at the very start of its paragraph.
  ASSERT_TRUE(std::holds_alternative<doc::Anchor>(target[0].content));
  EXPECT_EQ(std::get<doc::Anchor>(target[0].content).id, "target");
}

TEST(DocReader, NotesPicturesTextBoxesAndRulesStandWhereTheyAreAnchored) {
  // Body, then footnotes, endnotes and text boxes, each story in turn.
  std::u16string body =
      u"A note\x02 and an end note\x02.\r\x01\r\x01\rFloating \x08 and boxed \x08.\r";
  std::u16string footnotes = u"\x02 Foot text.\r";
  std::u16string endnotes = u"\x02 End text.\r";
  std::u16string boxes = u"Inside the box.\r\r";
  WordFileParts file_parts;
  file_parts.text = body + footnotes + endnotes + boxes;
  auto length = [](const std::u16string& s) { return static_cast<std::uint32_t>(s.size()); };
  file_parts.story_lengths[0] = length(body);
  file_parts.story_lengths[1] = length(footnotes);
  file_parts.story_lengths[5] = length(endnotes);
  file_parts.story_lengths[6] = length(boxes);
  // foot_mark is the first \x02, before " and"; end_mark is the one before '.'.
  std::uint32_t foot_mark = Find(file_parts, u"\x02 and"), end_mark = Find(file_parts, u"\x02.");
  // Every note mark and drawing anchor gets Sprm8(0x0855, 1), as the picture characters do below.
  for (std::uint32_t at = 0; at < file_parts.text.size(); ++at) {
    if (file_parts.text[at] == u'\x02' || file_parts.text[at] == u'\x08')
      file_parts.characters.push_back({at, at + 1, Sprm8(0x0855, 1)});
  }
  // The reference tables give the mark's position; the text tables bound the single note from 0 to
  // its story's length, with one more end past it.
  file_parts.tables[2] = U32(foot_mark) + U32(length(body)) + U16(1);
  file_parts.tables[3] = U32(0) + U32(length(footnotes)) + U32(length(footnotes) + 1);
  file_parts.tables[46] = U32(end_mark) + U32(length(body)) + U16(1);
  file_parts.tables[47] = U32(0) + U32(length(endnotes)) + U32(length(endnotes) + 1);

  std::string png = TinyPng(12, 6);
  // 1440 by 720 twips, at 20 twips per point, is the 72 by 36 points checked below.
  std::string picture = InlinePictureData(png, u"A small chart", 1440, 720);
  // The rule has no image data, measures 9000 by 20 and has the last flag set; it comes out as hr.
  std::string rule = InlinePictureData("", u"", 9000, 20, true);
  file_parts.other_streams.emplace_back("Data", picture + rule);
  // The body holds "\x01\r\x01", so the second picture is two units after the first.
  std::uint32_t first_picture = Find(file_parts, u"\x01"), second_picture = first_picture + 2;
  // Sprm32(0x6A03, ...) gives each picture's offset in Data: 0 for the chart, and picture.size()
  // for the rule that follows it.
  file_parts.characters.push_back(
      {first_picture, first_picture + 1, Sprm8(0x0855, 1) + Sprm32(0x6A03, 0)});
  file_parts.characters.push_back(
      {second_picture, second_picture + 1,
       Sprm8(0x0855, 1) + Sprm32(0x6A03, static_cast<std::uint32_t>(picture.size()))});

  // floating is the first \x08; boxed is the one followed by '.'.
  std::uint32_t floating = Find(file_parts, u"\x08"), boxed = Find(file_parts, u"\x08.");
  auto anchor = [](std::uint32_t id) {
    return U32(id) + U32(0) + U32(0) + U32(2880) + U32(1440) + U16(0) + U32(0);
  };
  // The anchors' positions and an end, then one record each for shapes 2049 and 2050.
  file_parts.tables[40] = U32(floating) + U32(boxed) + U32(boxed + 1) + anchor(2049) + anchor(2050);
  // One stored PNG; shape 2049 carries the alt text "Floating chart", and 2050 is the shape that
  // the text-box table names.
  file_parts.tables[50] = ArtDrawings(
      {ArtStoreEntry(png)},
      {ArtShape(2049, {{0x4104, 1}}, u"Floating chart"), ArtShape(2050, {{0x0080, 0x00010000}})});
  auto box = [](std::uint32_t id) { return std::string(14, '\0') + U32(id) + U32(0); };
  // "Inside the box.\r" is 16 units, so the first box, shape 2050, covers 0 to 16 in the text-box
  // story and the closing entry covers 16 to 17.
  file_parts.tables[56] = U32(0) + U32(16) + U32(17) + box(2050) + box(0);

  doc::Document d = Read(file_parts);
  // Anchored pictures, rules and boxes split their paragraph: "Floating " and " and boxed " end
  // where they stand, the box's text follows, then the final ".".
  EXPECT_EQ(Outline(d.blocks),
            "p A note and an end note.\nimage ok alt=A small chart\nhr\np Floating \n"
            "image ok alt=Floating chart\np  and boxed \np Inside the box.\np .\n");
  ASSERT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.notes[0].kind, doc::NoteKind::kFootnote);
  // The note keeps the space after its removed mark, hence two spaces after "p".
  EXPECT_EQ(Outline(d.notes[0].blocks), "p  Foot text.\n");
  EXPECT_EQ(d.notes[1].kind, doc::NoteKind::kEndnote);
  EXPECT_EQ(Outline(d.notes[1].blocks), "p  End text.\n");
  int references = 0;
  for (const doc::Inline& in : InlinesOf(d.blocks[0]))
    references += std::holds_alternative<doc::NoteRef>(in.content);
  // Each of the two marks in the body becomes one NoteRef inline.
  EXPECT_EQ(references, 2);
  const doc::Image& image = std::get<doc::Image>(d.blocks[1].content);
  EXPECT_EQ(image.width_pt, 72);
  EXPECT_EQ(image.height_pt, 36);
  // image_id is the key into the document's image table, where the PNG's media type is kept.
  EXPECT_EQ(d.images.at(image.image_id).media_type, "image/png");
  WriteEpubForCheck(d, "doc-notes-pictures-boxes");
}

TEST(DocReader, SummaryInformationAndLanguageBecomeMetadata) {
  WordFileParts file_parts = Paragraphs({{u"Guten Tag"}});
  // The language ID set on all nine characters of "Guten Tag" becomes de-DE.
  file_parts.characters.push_back({0, 9, Sprm16(0x4873, 0x0407)});
  // Property IDs 2 to 6 feed the title, subject, authors, keywords and description. Authors are
  // split at ';' and keywords at ',', with the spaces dropped.
  file_parts.other_streams.emplace_back("\x05SummaryInformation",
                                        SummaryInformationStream({{2, "Der Garten"},
                                                                  {3, "Pflanzen"},
                                                                  {4, "Ada Brun; Eli Kurz"},
                                                                  {5, "Beete, Samen"},
                                                                  {6, "Notizen"}}));
  doc::Document d = Read(file_parts);
  EXPECT_EQ(d.metadata.title, "Der Garten");
  EXPECT_EQ(d.metadata.subject, "Pflanzen");
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Ada Brun", "Eli Kurz"}));
  EXPECT_EQ(d.metadata.keywords, (std::vector<std::string>{"Beete", "Samen"}));
  EXPECT_EQ(d.metadata.description, "Notizen");
  EXPECT_EQ(d.metadata.language, "de-DE");
}

TEST(DocReader, Word6TextIsReadAsPlainParagraphs) {
  WordFileParts file_parts;
  // Version 0x0065 is read as text only: the empty paragraph goes, the MERGEFIELD keeps its result
  // "Sir", and \x0B becomes a space.
  file_parts.version = 0x0065;
  file_parts.text =
      u"Old letter\r\rDear \x13 MERGEFIELD Name \x14Sir\x15,\rWe write\x0Bto say \u00e9.\r";
  EXPECT_EQ(Outline(Read(file_parts).blocks), "p Old letter\np Dear Sir,\np We write to say é.\n");
}

TEST(DocReader, FilesItCannotReadGetOneClearLine) {
  WordFileParts encrypted = Paragraphs({{u"Secret"}});
  encrypted.encrypted = true;
  WordFileParts fast_word6;
  fast_word6.version = 0x0068;
  fast_word6.text = u"x\r";
  fast_word6.pieces_reversed = true;
  auto word6 = MakeWordStreams(fast_word6).first;
  // Overwrites the two header bytes at 0x0A so that the made stream reads as fast-saved.
  word6.replace(0x0A, 2, U16(0x0004));
  struct Case {
    const char* name;
    std::string bytes;
    const char* cause;
  };
  // Besides the encrypted and fast-saved files, compound files holding other streams, or a stream
  // without the expected header, must each be refused with their own cause.
  const Case cases[] = {
      {"encrypted", MakeWordFile(encrypted), "password-protected"},
      {"fast-saved Word 6", MakeCompoundFile({{"WordDocument", word6}}).bytes, "fast-saved"},
      {"spreadsheet", MakeCompoundFile({{"Workbook", std::string(5000, 'x')}}).bytes, "Excel"},
      {"encrypted DOCX",
       MakeCompoundFile({{"EncryptionInfo", "x"}, {"EncryptedPackage", "y"}}).bytes,
       "password-protected (encrypted) Office document"},
      {"presentation", MakeCompoundFile({{"PowerPoint Document", "p"}}).bytes, "PowerPoint"},
      {"something else", MakeCompoundFile({{"Contents", "c"}}).bytes, "holds no Word document"},
      {"no Word header", MakeCompoundFile({{"WordDocument", std::string(600, 'w')}}).bytes,
       "does not start with a Word file header"},
  };
  for (const Case& c : cases) {
    try {
      doc::ReadDoc(doc::PackageBytes{c.bytes}, "in.doc");
      ADD_FAILURE() << c.name;
    } catch (const doc::DocError& error) {
      std::string message = error.what();
      EXPECT_EQ(message.rfind("in.doc: ", 0), 0u) << c.name << ": " << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << c.name << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.name;
    }
  }
}

TEST(DocReader, ReadDocumentFindsTheDocByContentWhateverItsName) {
  TempDir dir;
  // A .doc file saved under a .txt name is still read by its content.
  WriteFile(dir / "letter.txt", MakeWordFile(Paragraphs({{u"Found by content"}})));
  EXPECT_EQ(Outline(doc::ReadDocument(dir / "letter.txt").blocks), "p Found by content\n");
}

}  // namespace
}  // namespace doc_test
