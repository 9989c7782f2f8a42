// What the DOCX writer writes, the DOCX reader reads back unchanged.
#include <gtest/gtest.h>

#include "document_io.h"
#include "model_text.h"
#include "sample_document.h"
#include "test_support.h"

namespace doc_test {
namespace {

TEST(DocxRoundTrip, KeepsStructureFormattingNotesImagesAndMetadata) {
  TempDir dir;
  doc::Document original = SampleDocument();
  // Writes to a real file and reads that same file back, so every check below compares what
  // survived the DOCX package with the in-memory original.
  doc::WriteDocument(original, dir / "out.docx", doc::OutputFormat::kDocx);
  doc::Document back = doc::ReadDocument(dir / "out.docx");

  // Outline renders each block as lines of text, so this one comparison covers block kinds,
  // nesting and text together.
  EXPECT_EQ(Outline(back.blocks), Outline(original.blocks));
  const doc::Metadata& m = back.metadata;
  EXPECT_EQ(m.title, "Sample Book");
  EXPECT_EQ(m.authors, original.metadata.authors);
  EXPECT_EQ(m.language, "en-GB");
  EXPECT_EQ(m.subject, "Testing");
  EXPECT_EQ(m.keywords, original.metadata.keywords);
  EXPECT_EQ(m.description, "A book made in code.");
  EXPECT_EQ(m.date, "2024-02-03");
  // The reader may give the cover its own id instead of "cover", so the pictures are matched by
  // their bytes through whatever id comes back. The ASSERT stops the test before at() is called
  // with an empty id.
  ASSERT_FALSE(m.cover_image_id.empty());
  EXPECT_EQ(back.images.at(m.cover_image_id).bytes, original.images.at("cover").bytes);

  // Block 2 of the sample is the paragraph with mixed runs. Runs are compared one by one on marks,
  // link and the kind of inline the variant holds, and the text is compared as a whole below.
  const auto& original_inlines = std::get<doc::Paragraph>(original.blocks[2].content).content;
  const auto& inlines = std::get<doc::Paragraph>(back.blocks[2].content).content;
  ASSERT_EQ(inlines.size(), original_inlines.size());
  for (std::size_t i = 0; i < inlines.size(); ++i) {
    EXPECT_EQ(inlines[i].marks, original_inlines[i].marks) << i;
    EXPECT_EQ(inlines[i].link, original_inlines[i].link) << i;
    EXPECT_EQ(inlines[i].content.index(), original_inlines[i].content.index()) << i;
  }
  EXPECT_EQ(doc::PlainText(inlines), doc::PlainText(original_inlines));

  ASSERT_EQ(back.notes.size(), 2u);
  EXPECT_EQ(back.notes[0].kind, doc::NoteKind::kFootnote);
  EXPECT_EQ(Outline(back.notes[0].blocks), "p A footnote.\n");
  EXPECT_EQ(back.notes[1].kind, doc::NoteKind::kEndnote);
  const auto& image = std::get<doc::Image>(back.blocks[11].content);
  EXPECT_EQ(back.images.at(image.image_id).bytes, original.images.at("pic").bytes);
  EXPECT_NEAR(image.width_pt, 150, 0.01);
  // The term style's own bold look does not become the terms' formatting.
  const auto& terms = std::get<doc::DefinitionList>(back.blocks.back().content).items;
  // Only term 0 carries kStrong in the model. Term 1 reading 0 shows that the style's bold was not
  // copied into marks.
  EXPECT_EQ(terms[0].term.front().marks, doc::kStrong);
  EXPECT_EQ(terms[1].term.front().marks, 0);
}

TEST(DocxRoundTrip, KeepsThePrintedIndexApartFromTheBody) {
  TempDir dir;
  doc::Document d;
  // The Anchor inline, with no marks and no link, is the target p1 that the index entry's "#p1"
  // link points at.
  d.blocks.push_back({doc::Paragraph{{{doc::Anchor{"p1"}, 0, {}}, doc::MakeText("Body.")}}});
  d.index.push_back({doc::Heading{1, {doc::MakeText("Index")}}});
  d.index.push_back({doc::Paragraph{{doc::MakeText("apples, "), doc::MakeText("1", 0, "#p1")}}});
  doc::WriteDocument(d, dir / "out.docx", doc::OutputFormat::kDocx);
  doc::Document back = doc::ReadDocument(dir / "out.docx");
  // Body and index come back as separate lists: the index heading and entry stay out of the
  // blocks.
  EXPECT_EQ(Outline(back.blocks), "p Body.\n");
  EXPECT_EQ(Outline(back.index), "h1 Index\np apples, 1\n");
  const auto& entry = std::get<doc::Paragraph>(back.index.at(1).content).content;
  EXPECT_EQ(entry.back().link, "#p1");
}

TEST(DocxRoundTrip, ControlCharactersAndBrokenUtf8BecomeValidXml) {
  TempDir dir;
  doc::Document d;
  d.blocks.resize(1);
  // Nine bytes: a, 0x01, z, space, a lone 0xff, space, then end. The expected outline has 0x01
  // dropped and 0xff turned into a three-byte sequence.
  d.blocks[0].content = doc::Paragraph{{doc::MakeText(std::string("a\x01z \xff end", 9))}};
  doc::WriteDocument(d, dir / "out.docx", doc::OutputFormat::kDocx);
  doc::Document back = doc::ReadDocument(dir / "out.docx");
  EXPECT_EQ(Outline(back.blocks), "p az \xEF\xBF\xBD end\n");
}

}  // namespace
}  // namespace doc_test
