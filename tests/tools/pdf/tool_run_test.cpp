// The tool end to end on the fixtures: exit codes, messages, the mark, and
// the guard that never replaces a file the tool did not write.
#include "tool_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "doc_error.h"
#include "document_io.h"
#include "math_text.h"
#include "model_text.h"
#include "test_folder.h"

namespace pdf {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = PDF_FIXTURES;

// Each test gets a fresh folder from TestFolder, and err_ gathers what the tool writes to its
// error stream so that assertions can search or count it.
class ToolRun : public TestFolder {
 protected:
  // Passes the source, mode and destination as the three flags the tool parses, and returns its
  // exit status: these tests expect 0 for a good run, 1 for a source or destination that fails,
  // and 2 for bad usage such as mode "2".
  int Run(const fs::path& source, const fs::path& dest, std::string mode = "1", int threads = 2) {
    // Empties the stream so it holds only this run's messages; several tests run the tool more
    // than once, and counting the lines or comparing the whole text would otherwise see earlier
    // runs too.
    err_.str("");
    return RunTool({"--src=" + source.string(), "--mode=" + mode, "--dest=" + dest.string()},
                   threads, err_);
  }

  // Reads a whole file as raw bytes; binary mode keeps line endings untranslated, so files compare
  // exactly, and a file that cannot be opened yields an empty string.
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Written by every Run call and read after it, so a test sees only the most recent run's output.
  std::ostringstream err_;
};

// Every block's plain text with a tag for its kind, in order.
std::vector<std::string> Outline(const doc::Blocks& blocks) {
  // Recursive: each list item's blocks come back prefixed "LI", so an item nested in another list
  // reads "LI LI P ...". Tables, images and page breaks add no line here.
  std::vector<std::string> out;
  for (const doc::Block& b : blocks) {
    if (auto* h = std::get_if<doc::Heading>(&b.content)) {
      // A level-2 heading "1 Seeds" becomes "H2 1 Seeds"; PlainText drops any inline formatting.
      out.push_back("H" + std::to_string(h->level) + " " + doc::PlainText(h->content));
    } else if (auto* p = std::get_if<doc::Paragraph>(&b.content)) {
      out.push_back("P " + doc::PlainText(p->content));
    } else if (auto* c = std::get_if<doc::CodeBlock>(&b.content)) {
      out.push_back("CODE " + c->text);
    } else if (auto* l = std::get_if<doc::List>(&b.content)) {
      for (const doc::ListItem& item : l->items) {
        // Items are flattened in order, so an item with two paragraphs gives two "LI P" lines, one
        // after the other.
        for (const std::string& s : Outline(item.blocks)) out.push_back("LI " + s);
      }
    } else if (auto* d = std::get_if<doc::DefinitionList>(&b.content)) {
      for (const doc::DefinitionItem& item : d->items) {
        out.push_back("DT " + doc::PlainText(item.term));
        // A term gives one "DT" line, then one "DD" line for each block of its description.
        for (const std::string& s : Outline(item.description)) out.push_back("DD " + s);
      }
    }
  }
  return out;
}

TEST_F(ToolRun, PdfBecomesAMarkedStructuredIntermediate) {
  fs::path dest = dir_ / "report.doc";
  // Streaming err_ into the failure shows the tool's own message whenever the exit status is not
  // 0.
  ASSERT_EQ(Run(kFixtures / "report.pdf", dest), 0) << err_.str();
  EXPECT_TRUE(doc::CarriesPdfToolMark(dest));
  doc::Document d = doc::ReadDocument(dest);
  std::vector<std::string> got = Outline(d.blocks);
  std::vector<std::string> want = {
      "H1 Planting Guide",
      "P Every spring the garden needs a plan. For example, the beds along the south wall take "
      "the tomatoes, and the shaded corner keeps the lettuce cool until the summer heat is over. "
      "This is one example of a plan that works well.",
      "P A second paragraph starts after a gap. It mentions the example again so that the joined "
      "word is known to the document itself.",
      "H2 1 Seeds",
      "P Buy these before March:",
      "LI P carrots, sown in rows",
      "LI P beans, against the fence",
      "LI P radishes, between the carrots",
      "P The watering schedule is kept in a small script that runs every morning and reads the "
      "soil sensor before it opens the valve, and it writes one line per bed into the log so that "
      "the gardener can see which beds were dry during the week.",
      "P The script itself:",
  };
  // At least four entries past the expected prefix must exist: the code block, the "2 Harvest"
  // heading and, at the end, a final paragraph distinct from both, so the indexing below stays in
  // range.
  ASSERT_GE(got.size(), want.size() + 4);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
  // rfind with a start position of 0 can match only at the start, so comparing its result with 0
  // tests whether the entry starts with the prefix.
  EXPECT_EQ(got[want.size()].rfind("CODE for bed in beds:\n", 0), 0u) << got[want.size()];
  EXPECT_EQ(got[want.size() + 1], "H2 2 Harvest");
  EXPECT_EQ(got.back(),
            "P Carrots keep in sand through the winter. Onions hang in a dry place. "
            "Nothing else needs care.");
  // The small note at the foot of page 3 is a footnote called from its marker.
  ASSERT_EQ(d.notes.size(), 1u);
  // The footnote holds a single paragraph; std::get would throw if that block were not a
  // paragraph.
  ASSERT_EQ(d.notes[0].blocks.size(), 1u);
  EXPECT_EQ(doc::PlainText(std::get<doc::Paragraph>(d.notes[0].blocks[0].content).content),
            "Dry sand, changed every year.");
  const auto& last = std::get<doc::Paragraph>(d.blocks.back().content).content;
  ASSERT_FALSE(last.empty());
  // The marker's reference is the last inline of the final paragraph, and its id must equal the id
  // of the one note.
  ASSERT_TRUE(std::holds_alternative<doc::NoteRef>(last.back().content));
  EXPECT_EQ(std::get<doc::NoteRef>(last.back().content).note_id, d.notes[0].id);
  // Title and language are checked in the metadata the tool writes.
  EXPECT_EQ(d.metadata.title, "Planting Guide");
  EXPECT_EQ(d.metadata.language, "en-GB");
  // No block may contain the running header's text; a single kept header would fail here and name
  // the block that holds it.
  for (const std::string& s : got) {
    EXPECT_EQ(s.find("Garden Almanac"), std::string::npos) << "running header kept: " << s;
  }
}

TEST_F(ToolRun, DefinitionListsSetEitherWayComeThroughTheIntermediate) {
  fs::path dest = dir_ / "glossary.doc";
  ASSERT_EQ(Run(kFixtures / "glossary.pdf", dest), 0) << err_.str();
  std::vector<std::string> want = {
      "H1 Garden Words",
      "P Every trade has its own words, and gardening is no different: the words below come up "
      "again and again in the almanac, so here they are with what they mean to the people who "
      "use them every day.",
      "DT mulch",
      "DD P a layer of straw or bark spread over the soil to keep it moist and to hold back the "
      "weeds.",
      "DT tilth",
      "DD P the crumbly state of well-worked soil.",
      "DT humus",
      "DD P the dark matter that rotted leaves leave behind in the soil, which feeds the plants.",
      "P Note: water in the morning, never at noon.",
      "P Two more words are set the other way:",
      "DT loam",
      "DD P a soil of sand, silt and clay in about equal parts, which drains well and holds water "
      "too.",
      "DT silt",
      "DD P fine grains carried by water.",
      "P Back at the margin, the text goes on for a few more lines, as it does after any list, "
      "and it ends the page with a short line.",
  };
  // Whole-vector equality: an extra, missing or reordered block fails, and so does a definition
  // item that came out as a plain paragraph.
  EXPECT_EQ(Outline(doc::ReadDocument(dest).blocks), want);
}

TEST_F(ToolRun, TheIntermediateIsTheSameForAnyThreadCount) {
  // Holds the bytes of the first run, the one with one thread, as the baseline that every later
  // run must equal byte for byte.
  std::string first;
  for (int threads : {1, 2, 3, 8}) {
    fs::path dest = dir_ / ("report-" + std::to_string(threads) + ".doc");
    ASSERT_EQ(Run(kFixtures / "report.pdf", dest, "1", threads), 0) << err_.str();
    std::string bytes = Bytes(dest);
    if (first.empty()) first = bytes;
    EXPECT_TRUE(bytes == first) << threads << " threads";
  }
  // The single-thread output must name a cover image.
  EXPECT_FALSE(doc::ReadDocument(dir_ / "report-1.doc").metadata.cover_image_id.empty());
}

TEST_F(ToolRun, AWordRunningOffThePageKeepsItsLettersTextOutsideIsDropped) {
  fs::path dest = dir_ / "overfull.doc";
  ASSERT_EQ(Run(kFixtures / "overfull.pdf", dest), 0) << err_.str();
  std::vector<std::string> got = Outline(doc::ReadDocument(dest).blocks);
  // Exactly one paragraph: the word running past the page edge keeps all its letters, and no block
  // is left for the text printed outside the page.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "P The handler replies through the method named "
                     "Http2Stream.prototype.respondWithFile() and then closes the stream it "
                     "was given."}));
}

TEST_F(ToolRun, TwoColumnsReadLeftThenRight) {
  fs::path dest = dir_ / "columns.doc";
  ASSERT_EQ(Run(kFixtures / "two_columns.pdf", dest), 0) << err_.str();
  std::vector<std::string> got = Outline(doc::ReadDocument(dest).blocks);
  // One heading plus four blocks from each column; the starts-with checks require every
  // left-column block to come before any right-column block.
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(got[0], "H1 Two Column Notes");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(got[i].rfind("P Left column", 0), 0u) << got[i];
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(got[i].rfind("P Right column", 0), 0u) << got[i];
}

TEST_F(ToolRun, APrintedIndexLeavesTheTextAndLinksItsPageNumbers) {
  fs::path dest = dir_ / "indexed.doc";
  ASSERT_EQ(Run(kFixtures / "indexed.pdf", dest), 0) << err_.str();
  doc::Document d = doc::ReadDocument(dest);
  // The index's entries must leave the body text: no body block may contain an entry's text.
  for (const std::string& block : Outline(d.blocks))
    EXPECT_EQ(block.find("apples,"), std::string::npos);
  // The printed index is kept apart in d.index, and its outline has 13 entries.
  std::vector<std::string> index = Outline(d.index);
  ASSERT_EQ(index.size(), 13u);
  EXPECT_EQ(index[0].front(), 'H') << "the title stays a heading, at its own level";
  // Cutting at the first space drops the "H" and the level digit, so the title is checked whatever
  // level it was given.
  EXPECT_EQ(index[0].substr(index[0].find(' ')), " Index");
  EXPECT_EQ(index[2], "P blossom, 1, 2");
  EXPECT_EQ(index[7], "P quinces, 2");
  // Each number links to an anchor at the start of the page it names.
  std::set<std::string> anchors;
  // Gathers anchor ids with a leading "#" so that they compare directly with the link strings on
  // the index's inlines.
  for (const doc::Block& b : d.blocks) {
    const doc::Inlines* inlines = nullptr;
    if (auto* h = std::get_if<doc::Heading>(&b.content)) inlines = &h->content;
    if (auto* p = std::get_if<doc::Paragraph>(&b.content)) inlines = &p->content;
    // Blocks that are neither headings nor paragraphs loop over an empty temporary and add no
    // anchor.
    for (const doc::Inline& in : inlines ? *inlines : doc::Inlines{}) {
      if (auto* a = std::get_if<doc::Anchor>(&in.content)) anchors.insert("#" + a->id);
    }
  }
  // The entry "blossom, 1, 2": each of its two page numbers carries a link.
  const auto& entry = std::get<doc::Paragraph>(d.index[2].content).content;
  std::vector<std::string> links;
  for (const doc::Inline& in : entry) {
    if (!in.link.empty()) links.push_back(in.link);
  }
  ASSERT_EQ(links.size(), 2u);
  // The two pages must link to two different anchors, and each anchor must exist in the body.
  EXPECT_NE(links[0], links[1]);
  for (const std::string& link : links) EXPECT_TRUE(anchors.count(link)) << link;
}

TEST_F(ToolRun, AVectorChartBecomesAPictureAndXmpFillsTheMissingMetadata) {
  fs::path dest = dir_ / "chart.doc";
  ASSERT_EQ(Run(kFixtures / "drawn_chart.pdf", dest), 0) << err_.str();
  doc::Document d = doc::ReadDocument(dest);
  std::vector<std::string> kinds;
  const doc::Image* chart = nullptr;
  for (const doc::Block& b : d.blocks) {
    // Page breaks are skipped, so the kinds list only the content in reading order.
    if (std::holds_alternative<doc::PageBreak>(b.content)) continue;
    // The last image block found is the one checked; the expected order has exactly one.
    if (auto* image = std::get_if<doc::Image>(&b.content)) chart = image;
    kinds.push_back(std::holds_alternative<doc::Image>(b.content) ? "image" : "text");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"text", "text", "image", "text"}));
  ASSERT_NE(chart, nullptr);
  // at() throws if the image id named by the block has no entry in the document's image table.
  EXPECT_EQ(d.images.at(chart->image_id).media_type, "image/png");
  // The chart is 200 by 120 points; stroke bounds add a margin of white.
  EXPECT_GE(chart->width_pt, 200);
  EXPECT_LE(chart->width_pt, 230);
  EXPECT_GE(chart->height_pt, 120);
  EXPECT_LE(chart->height_pt, 150);
  // The information dictionary has only the author, which it keeps.
  EXPECT_EQ(d.metadata.title, "Yield Over Three Years");
  EXPECT_EQ(d.metadata.subject, "Harvest figures");
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Quillvane tests"}));
}

TEST_F(ToolRun, AGridTableOverAPageBreakIsOneTableThatMarksTheNewPage) {
  fs::path dest = dir_ / "grid.doc";
  ASSERT_EQ(Run(kFixtures / "grid_table.pdf", dest), 0) << err_.str();
  doc::Document d = doc::ReadDocument(dest);
  // The outline with page markers ("PAGE 2") and tables ("TABLE").
  auto outline = [](const doc::Blocks& blocks) {
    std::vector<std::string> out;
    for (const doc::Block& b : blocks) {
      if (auto* page = std::get_if<doc::PageBreak>(&b.content)) {
        out.push_back("PAGE " + page->page_label);
      } else if (std::holds_alternative<doc::Table>(b.content)) {
        out.push_back("TABLE");
      } else {
        // Wraps the single block in a list, because Outline takes a whole sequence of blocks.
        for (const std::string& s : Outline({b})) out.push_back(s);
      }
    }
    return out;
  };
  EXPECT_EQ(outline(d.blocks),
            (std::vector<std::string>{"PAGE 1", "H1 Seed Table",
                                      "P The table lists what each bed needs through the year, "
                                      "from the day it is sown to the day it is picked.",
                                      "TABLE", "P That is all the beds need this year."}));
  // The first table in the body; the outline above shows it is the only one.
  auto table = std::find_if(d.blocks.begin(), d.blocks.end(), [](const doc::Block& b) {
    return std::holds_alternative<doc::Table>(b.content);
  });
  ASSERT_NE(table, d.blocks.end());
  // Cell by cell: the header set again on the second page is gone, and the
  // row the page cut is whole, the second page marked after its text.
  std::vector<std::vector<std::string>> cells;
  for (const doc::TableRow& row : std::get<doc::Table>(table->content).rows) {
    auto& out = cells.emplace_back();
    for (const doc::TableCell& cell : row.cells) {
      std::string text;
      // Joins a cell's entries with " | ", so a cell holding a paragraph followed by a page marker
      // reads "P Water in dry weather. | PAGE 2".
      for (const std::string& s : outline(cell.blocks)) text += (text.empty() ? "" : " | ") + s;
      // Any span above one is shown as "(2 columns)"; this fixture spans two columns at most.
      out.push_back(text + (cell.col_span > 1 ? " (2 columns)" : ""));
    }
  }
  EXPECT_EQ(cells,
            (std::vector<std::vector<std::string>>{
                {"P Plant", "P Sown", "P Care"},
                {"P Carrots", "P March, in rows a hand apart", "P Thin out once the leaves show"},
                {"P Beans", "P Sown against the fence once the frost is over (2 columns)"},
                {"P Leeks", "P April, under glass", "P Water in dry weather. | PAGE 2"},
                {"P Onions", "P Sets in April", "P Hang to dry"}}));
}

TEST_F(ToolRun, AForeignFileAtTheDestinationSurvivesByteForByte) {
  fs::path dest = dir_ / "thesis.doc";
  std::ofstream(dest, std::ios::binary) << "my thesis, not to be lost";
  // The destination holds a file without the tool's mark, so the run must fail with status 1 and
  // leave every byte untouched.
  EXPECT_EQ(Run(kFixtures / "report.pdf", dest), 1);
  EXPECT_EQ(Bytes(dest), "my thesis, not to be lost");
  std::string message = err_.str();
  EXPECT_NE(message.find("the file exists and was not written by this program"), std::string::npos);
  // Exactly one newline: the refusal is reported as a single line and nothing more.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

TEST_F(ToolRun, AnEarlierIntermediateIsReplaced) {
  fs::path dest = dir_ / "same.doc";
  // The first run's output carries the mark, so the second run may replace it; the outline then
  // starts with the second source's title.
  ASSERT_EQ(Run(kFixtures / "report.pdf", dest), 0);
  ASSERT_EQ(Run(kFixtures / "two_columns.pdf", dest), 0) << err_.str();
  EXPECT_EQ(Outline(doc::ReadDocument(dest).blocks).front(), "H1 Two Column Notes");
  EXPECT_TRUE(doc::CarriesPdfToolMark(dest));
}

TEST_F(ToolRun, PasswordsRefuseOnlyWhenNeededToOpen) {
  fs::path dest = dir_ / "locked.doc";
  // A file that cannot be opened without a password fails with status 1, names the password, and
  // writes nothing to the destination.
  EXPECT_EQ(Run(kFixtures / "locked.pdf", dest), 1);
  EXPECT_NE(err_.str().find("password"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(dest));
  // A file with only an owner password opens without one, so it converts with status 0.
  EXPECT_EQ(Run(kFixtures / "owner_only.pdf", dir_ / "owner.doc"), 0) << err_.str();
}

TEST_F(ToolRun, BadUsageAndUnreadableSources) {
  fs::path dest = dir_ / "x.doc";
  // Mode "2" is refused with status 2 and a usage line.
  EXPECT_EQ(Run(kFixtures / "report.pdf", dest, "2"), 2);
  EXPECT_NE(err_.str().find("usage: doctopdf-3rdparty.exe"), std::string::npos);
  // A FIFO would block a reader waiting for a writer: all are refused at once.
  fs::path fifo = dir_ / "pipe.pdf";
  // Creates a named pipe readable and writable only by its owner; this needs a POSIX system, and
  // the test stops here if creation fails.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.pdf");
  // Each source fails with status 1 and a message naming the file and why it cannot be read; Run
  // empties err_ each time, so each message is checked on its own.
  for (const auto& [source, cause] : {std::pair{dir_ / "missing.pdf", "missing.pdf: no such file"},
                                      {dir_ / "folder.pdf", "folder.pdf: is a folder"},
                                      {fifo, "pipe.pdf: is not a regular file"}}) {
    EXPECT_EQ(Run(source, dest), 1);
    EXPECT_NE(err_.str().find(cause), std::string::npos) << err_.str();
  }
  fs::path junk = dir_ / "letter.pdf";  // named .pdf, found by content
  // The length argument keeps the zero bytes inside the string; built from the pointer alone, the
  // string would end at the first zero.
  std::ofstream(junk) << std::string("\x01\x02\0\0\x7f\x03junk", 10);
  EXPECT_EQ(Run(junk, dest), 1);
  EXPECT_NE(err_.str().find("binary data"), std::string::npos) << err_.str();
  // A refused source leaves no destination file behind.
  EXPECT_FALSE(fs::exists(dest));
}

TEST_F(ToolRun, AnRtfSourceIsReadByItsContentWhateverItsName) {
  fs::path rtf = dir_ / "letter.pdf";
  // Style s1 is named "heading 1" in the stylesheet, so its paragraph is expected to become a
  // level-1 heading.
  std::ofstream(rtf) << "{\\rtf1\\ansi{\\stylesheet{\\s1 heading 1;}}\\pard\\s1 Dear Reader\\par"
                        "\\pard Hello\\par}";
  fs::path dest = dir_ / "letter.doc";
  ASSERT_EQ(Run(rtf, dest), 0) << err_.str();
  EXPECT_EQ(Outline(doc::ReadDocument(dest).blocks),
            (std::vector<std::string>{"H1 Dear Reader", "P Hello"}));
  EXPECT_TRUE(doc::CarriesPdfToolMark(dest));
}

TEST_F(ToolRun, ADocxSourceIsReadAndWrittenAgain) {
  fs::path docx = dir_ / "source.docx";
  // The first run writes to a .docx path; that file then serves as the source of a second run,
  // whose outline must match the outline read from the .docx itself.
  ASSERT_EQ(Run(kFixtures / "report.pdf", docx), 0);
  fs::path dest = dir_ / "again.doc";
  ASSERT_EQ(Run(docx, dest), 0) << err_.str();
  EXPECT_EQ(Outline(doc::ReadDocument(dest).blocks), Outline(doc::ReadDocument(docx).blocks));
  EXPECT_TRUE(doc::CarriesPdfToolMark(dest));
}

TEST(ReportingFailures, EveryFailureEndsAsOneLineAndAnExitStatus) {
  struct Case {
    const char* what;
    std::function<void()> convert;
    int exit;
    std::string message;
  } cases[] = {
      {"done", [] {}, 0, ""},
      {"a document error keeps its code and words",
       [] { throw doc::DocError(doc::ExitCode::kCannotWrite, "out.doc: disk full"); }, 3,
       "doctopdf-3rdparty.exe: out.doc: disk full\n"},
      {"memory", [] { throw std::bad_alloc(); }, 1,
       "doctopdf-3rdparty.exe: in.pdf: not enough memory to convert it\n"},
      {"a file system error names its path",
       [] {
         // The message is expected to hold the path and the error code's text, "Permission
         // denied", and not the "cannot open" text given here.
         throw fs::filesystem_error("cannot open", fs::path("/no/such/folder/out.doc"),
                                    std::make_error_code(std::errc::permission_denied));
       },
       1, "doctopdf-3rdparty.exe: /no/such/folder/out.doc: Permission denied\n"},
      {"a fault of the program, on one line",
       [] { throw std::out_of_range("vector::at\nindex 7"); }, 1,
       "doctopdf-3rdparty.exe: in.pdf: could not be converted because of a fault in this program "
       "(vector::at index 7)\n"},
      {"anything else", [] { throw 42; }, 1,
       "doctopdf-3rdparty.exe: in.pdf: could not be converted because of a fault in this "
       "program\n"},
  };
  // SCOPED_TRACE names the case in any failure, and each case writes to a new stream so its
  // message is compared alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    EXPECT_EQ(ReportingFailures("in.pdf", err, c.convert), c.exit);
    EXPECT_EQ(err.str(), c.message);
  }
}

// The window's batch sends a DOCX through this tool first and reads the
// intermediate it writes: equations must come through as equations.
TEST_F(ToolRun, EquationsOfADocxSourceComeThroughTheIntermediate) {
  fs::path source = fs::path(DOC_FIXTURES) / "equations-libreoffice.docx";
  fs::path dest = dir_ / "equations.doc";
  ASSERT_EQ(Run(source, dest), 0) << err_.str();
  // Collects the math inside paragraphs only, as linear text, adding " (display)" for display
  // equations.
  auto equations = [](const doc::Document& d) {
    std::vector<std::string> found;
    for (const doc::Block& block : d.blocks) {
      if (auto* p = std::get_if<doc::Paragraph>(&block.content)) {
        for (const doc::Inline& piece : p->content) {
          if (auto* math = std::get_if<doc::Math>(&piece.content))
            found.push_back(doc::LinearText(math->nodes) + (math->display ? " (display)" : ""));
        }
      }
    }
    return found;
  };
  std::vector<std::string> before = equations(doc::ReadDocument(source));
  // The source holds 19 equations; the intermediate must hold the same ones in the same order,
  // with the same display setting.
  EXPECT_EQ(before.size(), 19u);
  EXPECT_EQ(equations(doc::ReadDocument(dest)), before);
  // The source's comments stay out of the text, and the run says so.
  EXPECT_EQ(err_.str(), std::string("doctopdf-3rdparty.exe: ") + source.string() +
                            ": 2 comments left out (comments are not part of the text)\n");
}

}  // namespace
}  // namespace pdf
