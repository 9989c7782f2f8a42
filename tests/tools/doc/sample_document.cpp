/*
 * Builds one fixed document with a wide mix of content: metadata with a cover, two PNG images,
 * each inline mark alone plus one combination, links to the web and to an anchor, a line break, a
 * footnote and an endnote, headings at three levels, nested and roman lists, a quote, code,
 * labelled page breaks, a table with spans and a header row, a picture, a rule and a definition
 * list. Other tests write it out and compare the outline read back with this one, so a change here
 * moves their expectations.
 */
#include "sample_document.h"

#include "test_support.h"

namespace doc_test {
namespace {

using namespace doc;

// Wraps inlines as a paragraph block; the string overload below makes one unmarked run.
Block Para(Inlines content) {
  return Block{Paragraph{std::move(content)}};
}
Block Para(const std::string& text) {
  return Para(Inlines{MakeText(text)});
}
Block Head(int level, const std::string& text) {
  return Block{Heading{level, {MakeText(text)}}};
}

}  // namespace

Document SampleDocument() {
  Document d;
  d.metadata.title = "Sample Book";
  d.metadata.authors = {"Ann Author", "Bob Builder"};
  d.metadata.language = "en-GB";
  d.metadata.subject = "Testing";
  d.metadata.keywords = {"samples", "code-made books"};
  d.metadata.description = "A book made in code.";
  d.metadata.date = "2024-02-03";
  // Images are keyed by id, and the Image block and cover_image_id refer to them only by that id,
  // so pic and cover must stay in step with them.
  d.images["pic"] = ImageData{"image/png", TinyPng(40, 20)};
  d.images["cover"] = ImageData{"image/png", TinyPng(60, 90)};
  d.metadata.cover_image_id = "cover";

  // Page breaks carry a page label kept as text, i here and 2 later.
  d.blocks.push_back(Block{PageBreak{"i"}});
  d.blocks.push_back(Head(1, "First Chapter"));
  // Holds characters that need escaping in markup, a URL with ampersands, and the reference n1,
  // which must match the note added at the end.
  d.blocks.push_back(Para(Inlines{MakeText("Plain, "),
                                  MakeText("emphasis", kEmphasis),
                                  MakeText(", "),
                                  MakeText("strong", kStrong),
                                  MakeText(", "),
                                  MakeText("under", kUnderline),
                                  MakeText(", "),
                                  MakeText("struck", kStrike),
                                  MakeText(", x"),
                                  MakeText("2", kSuperscript),
                                  MakeText(", H"),
                                  MakeText("2", kSubscript),
                                  MakeText("O, "),
                                  MakeText("Small Caps", kSmallCaps),
                                  MakeText(", "),
                                  MakeText("code()", kCode),
                                  MakeText(", "),
                                  MakeText("both", kEmphasis | kStrong),
                                  MakeText(" & <escaped> \"text\"."),
                                  Inline{NoteRef{"n1"}, 0, {}},
                                  MakeText(" A "),
                                  MakeText("web link", 0, "https://example.com/?a=1&b=2"),
                                  MakeText(" and "),
                                  MakeText("a jump", 0, "#second-anchor"),
                                  Inline{LineBreak{}, 0, {}},
                                  MakeText("after the break.")}));
  d.blocks.push_back(Head(2, "Lists"));
  // The decimal list starts at 3, and its second item holds the bullet list after its paragraph,
  // so that item has two blocks.
  List nested{
      ListStyle::kBullet, 1, {ListItem{{Para("inner one")}}, ListItem{{Para("inner two")}}}};
  List outer{ListStyle::kDecimal,
             3,
             {ListItem{{Para("three")}}, ListItem{{Para("four"), Block{nested}}},
              ListItem{{Para("five")}}}};
  d.blocks.push_back(Block{outer});
  d.blocks.push_back(Block{List{ListStyle::kLowerRoman, 1, {ListItem{{Para("roman")}}}}});
  d.blocks.push_back(Block{BlockQuote{{Para("Quoted words.")}}});
  d.blocks.push_back(Block{CodeBlock{"for (;;) {\n  wait();\n}"}});
  d.blocks.push_back(Block{PageBreak{"2"}});
  d.blocks.push_back(Head(2, "Tables and Pictures"));
  Table table;
  // Value spans two columns, so each row covers three: the tall cell spans two rows and fills the
  // first column of the last row, which is why that row lists only c and d.
  table.rows.push_back(
      TableRow{{TableCell{{Para("Name")}, 1, 1}, TableCell{{Para("Value")}, 2, 1}}, true});
  table.rows.push_back(TableRow{
      {TableCell{{Para("tall")}, 1, 2}, TableCell{{Para("a")}, 1, 1}, TableCell{{Para("b")}, 1, 1}},
      false});
  table.rows.push_back(
      TableRow{{TableCell{{Para("c")}, 1, 1}, TableCell{{Para("d")}, 1, 1}}, false});
  d.blocks.push_back(Block{table});
  d.blocks.push_back(Block{Image{"pic", "A blue rectangle", 150, 75}});
  d.blocks.push_back(Block{HorizontalRule{}});
  d.blocks.push_back(Head(1, "Second Chapter"));
  // This anchor is the target of the earlier #second-anchor link, and n2 matches the endnote
  // below.
  d.blocks.push_back(Para(Inlines{Inline{Anchor{"second-anchor"}, 0, {}}, MakeText("Jump target."),
                                  Inline{NoteRef{"n2"}, 0, {}}}));
  d.blocks.push_back(Head(3, "Deep Section"));
  d.blocks.push_back(Para("The end."));
  // Two terms share one description, which holds a list and code; the last
  // term has none.
  List kinds{ListStyle::kBullet, 1, {ListItem{{Para("sweet")}}}};
  // The apple term carries a strong mark, so terms are inline content, not plain strings.
  d.blocks.push_back(Block{DefinitionList{{
      DefinitionItem{{MakeText("apple", kStrong)}, {Para("A red fruit.")}},
      DefinitionItem{{MakeText("pear")}, {}},
      DefinitionItem{{MakeText("quince")},
                     {Para("Yellow fruits."), Block{kinds}, Block{CodeBlock{"peel();"}}}},
      DefinitionItem{{MakeText("medlar")}, {}},
  }}});
  d.notes.push_back(Note{"n1", NoteKind::kFootnote, {Para("A footnote.")}});
  d.notes.push_back(Note{"n2", NoteKind::kEndnote, {Para("An endnote.")}});
  return d;
}

}  // namespace doc_test
