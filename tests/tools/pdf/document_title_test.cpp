/*
 * Checks how a document's title is chosen. IsPlaceholderTitle must reject producer defaults, file
 * names, paths and bare numbers, yet accept real titles that contain the same words or a slash.
 * DocumentTitle then falls back from the metadata title to the first level-1 heading, then to the
 * first heading of any level, and finally to the file name without its directory or extension.
 */
#include "document_title.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

// Wraps `text` as the single text run of a heading at `level`, so the title tests can feed
// DocumentTitle without building real pages.
doc::Block Heading(int level, const std::string& text) {
  doc::Heading h;
  h.level = level;
  doc::Inline words;
  words.content = doc::Text{text};
  h.content.push_back(words);
  return {std::move(h)};
}

TEST(DocumentTitle, ProducerPlaceholdersAreNoTitles) {
  for (const char* placeholder :
       {"", "  ", "Untitled", "untitled-3", "Adobe Photoshop PDF", "PowerPoint Presentation",
        "Microsoft Word - report.docx", "Microsoft PowerPoint - deck 2", "report_final.docx",
        "C:\\Users\\ann\\Desktop\\plan.doc", "/home/ann/notes", "D:/work/a", "1234-5", "Slide 1"})
    EXPECT_TRUE(IsPlaceholderTitle(placeholder)) << placeholder;
  for (const char* title :
       {"Planting Guide", "Input/Output Systems", "The Adobe Story", "Untitled Songs of the North",
        "Notes on PDF", "Word Frequencies in 2024"})
    EXPECT_FALSE(IsPlaceholderTitle(title)) << title;
}

// A Word-producer title is skipped, so level-1 "Getting Started" wins over the earlier level-2
// heading; with no level-1 at all, the first heading in order, "Overview", is used.
TEST(DocumentTitle, ThenTheFirstTopLevelHeadingThenAnyHeadingThenTheFileName) {
  doc::Blocks chapters = {Heading(2, "Overview"), Heading(1, "Getting Started")};
  doc::Blocks sections = {Heading(3, "Overview"), Heading(2, "Details")};
  EXPECT_EQ(DocumentTitle("Orchard Notes ", chapters, "/x/a.pdf"), "Orchard Notes");
  EXPECT_EQ(DocumentTitle("Microsoft Word - a.docx", chapters, "/x/a.pdf"), "Getting Started");
  EXPECT_EQ(DocumentTitle("untitled", sections, "/x/a.pdf"), "Overview");
  EXPECT_EQ(DocumentTitle("", {}, "/x/Annual Report 2024.pdf"), "Annual Report 2024");
}

}  // namespace
}  // namespace pdf
