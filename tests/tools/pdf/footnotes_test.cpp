/*
 * Checks ExtractFootnotes, which works on pages in place. It moves small lines that begin with a
 * note marker from the foot of a page's text out of `lines` and into `notes`. Each note stores its
 * marker apart from its lines. Runs and Piece build note lines run by run, so each test can set
 * the marker's size, superscript flag or link target separately from the note text. The tests
 * cover notes that go on over a page break and pages with two columns.
 */
#include "footnotes.h"

#include <gtest/gtest.h>

#include "reader/line_maker.h"

namespace pdf {
namespace {

using testing::MakeLine;

// A line of runs, each set right after the one before.
Line Runs(std::vector<Span> spans, float x, float baseline) {
  // Each run is placed right after the previous one, half its point size wide per character. Its
  // box runs from 0.8 of its size above the baseline to 0.2 below. A 9-point "ab" is therefore 9
  // units wide.
  Line l;
  for (Span& s : spans) {
    float width = 0.5f * s.size * static_cast<float>(s.text.size());
    s.baseline = baseline;
    s.box = {x, baseline - 0.8f * s.size, x + width, baseline + 0.2f * s.size};
    x += width;
    l.box.Include(s.box);
    l.spans.push_back(s);
  }
  // The line's left and top edges come from the first run; the right and bottom edges come from
  // the Include calls.
  l.box.x0 = l.spans.front().box.x0;
  l.box.y0 = l.spans.front().box.y0;
  l.baseline = baseline;
  return l;
}

// A target_page of -1 means the run links nowhere; the second footnote case passes 0 to link the
// marker back to the page holding its call.
Span Piece(const char* text, float size, std::uint8_t flags = 0, int target_page = -1) {
  Span s;
  s.text = text;
  s.size = size;
  s.flags = flags;
  s.target_page = target_page;
  return s;
}

// The 8 listing lines outnumber the 6 text lines, so the most common size is 10 rather than the 11
// of the text; notes must still be found by being smaller and below.
TEST(Footnotes, NotesAtThePageFootLeaveItsLines) {
  // Body text at 11 points, a listing at 10 (more of its lines than of
  // the text's), notes at 9 below them.
  auto page_with = [](std::vector<Line> notes) {
    Page page;
    for (int i = 0; i < 6; ++i)
      page.lines.push_back(MakeLine("Text that calls a note.", 40, 40 + 14.0f * i, 11));
    for (int i = 0; i < 8; ++i)
      page.lines.push_back(MakeLine("int x;", 40, 130 + 8.0f * i, 10, kMonospace));
    for (Line& n : notes) page.lines.push_back(std::move(n));
    return page;
  };
  struct Case {
    const char* what;
    std::vector<Line> notes;
    std::vector<std::string> markers;
    const char* first_note;  // its text, without the marker
  } cases[] = {
      {"raised markers",
       {Runs({Piece("1", 6, kSuperscript), Piece("If you build it, run it.", 9)}, 40, 200),
        MakeLine("and more of it.", 40, 210, 9),
        Runs({Piece("2", 6, kSuperscript), Piece("Another note.", 9)}, 40, 220)},
       {"1", "2"},
       "If you build it, run it. and more of it."},
      {"numbers at the text's size, linked back to their calls and glued to the text",
       {Runs({Piece("1", 9, 0, 0), Piece("tells about it.", 9)}, 40, 200),
        Runs({Piece("2", 9, 0, 0), Piece("A full build.", 9)}, 40, 210)},
       {"1", "2"},
       "tells about it."},
      {"numbers followed by a space",
       {MakeLine("17 A note of its own.", 40, 200, 9)},
       {"17"},
       "A note of its own."},
      // A small last line without any marker is no note (a caption, say).
      {"no marker", {MakeLine("Figure text set small.", 40, 200, 9)}, {}, ""},
  };
  for (auto& c : cases) {
    // Each case gets a fresh page, because ExtractFootnotes changes the pages it is given.
    std::vector<Page> pages = {page_with(c.notes)};
    ExtractFootnotes(pages);
    std::vector<std::string> markers;
    for (const PageNote& n : pages[0].notes) markers.push_back(n.marker);
    EXPECT_EQ(markers, c.markers) << c.what;
    // 6 text lines plus 8 listing lines make 14; a marked note leaves all of its lines out, while
    // the unmarked caption stays as a 15th line.
    EXPECT_EQ(pages[0].lines.size(), c.markers.empty() ? 15u : 14u) << c.what;
    if (c.markers.empty()) continue;
    std::string first;
    // Joins the note's lines with single spaces; in the first case the unmarked 9-point line
    // directly below note 1 ends up as note 1's second line.
    for (const Line& l : pages[0].notes[0].lines) first += (first.empty() ? "" : " ") + l.Text();
    EXPECT_EQ(first, c.first_note) << c.what;
  }
}

TEST(Footnotes, LinesAboveTheFirstMarkerFinishTheNoteOfTheFormerPage) {
  auto page_with = [](std::vector<Line> notes) {
    Page page;
    for (int i = 0; i < 6; ++i)
      page.lines.push_back(MakeLine("Text that calls a note.", 40, 40 + 14.0f * i, 11));
    for (Line& n : notes) page.lines.push_back(std::move(n));
    return page;
  };
  // Page 0 has one note line and no line to end it, while page 1's first small line carries no
  // marker before its "2".
  std::vector<Page> pages = {
      page_with({MakeLine("1 A note that goes", 40, 200, 9)}),
      page_with({MakeLine("on over the page.", 40, 200, 9), MakeLine("2 Another.", 40, 210, 9)}),
      // Small type set apart above the marked line is no note's end: a
      // table set small, its rows numbered.
      page_with({MakeLine("Package Size", 40, 180, 9), MakeLine("3 libfoo 12", 40, 200, 9)})};
  ExtractFootnotes(pages);
  // On page 2, "Package Size" sits 20 above the numbered line, twice the 10-unit spacing of the
  // notes elsewhere, so neither line becomes a note and all 8 lines stay.
  EXPECT_TRUE(pages[2].notes.empty());
  EXPECT_EQ(pages[2].lines.size(), 8u);
  ASSERT_EQ(pages[0].notes.size(), 1u);
  ASSERT_EQ(pages[0].notes[0].lines.size(), 2u);
  // The unmarked line at the top of page 1's notes is moved onto the note from page 0, which
  // leaves page 1 with only its 6 text lines.
  EXPECT_EQ(pages[0].notes[0].lines[1].Text(), "on over the page.");
  ASSERT_EQ(pages[1].notes.size(), 1u);
  EXPECT_EQ(pages[1].notes[0].marker, "2");
  EXPECT_EQ(pages[1].lines.size(), 6u);
}

// Each column has 10 text lines; the right column adds 2 more, whose baselines of 180 and 194
// reach as low as the left column's notes.
TEST(Footnotes, EachColumnHasItsOwnNotesAtItsFoot) {
  // Two columns; the right one's text runs further down than the notes
  // under the left one.
  Page page;
  for (int i = 0; i < 10; ++i) {
    page.lines.push_back(MakeLine("Left column text.", 40, 40 + 14.0f * i, 11));
    page.lines.push_back(MakeLine("Right column text.", 240, 40 + 14.0f * i, 11));
  }
  page.lines.push_back(MakeLine("Right column going on.", 240, 180, 11));
  page.lines.push_back(MakeLine("Right column going on.", 240, 194, 11));
  page.lines.push_back(MakeLine("1 A note under the left column.", 40, 180, 9));
  page.lines.push_back(MakeLine("2 Another note.", 40, 190, 9));
  std::vector<Page> pages = {page};
  // The notes are taken from under the left column only; the 20 column lines and the right
  // column's 2 extra lines remain, making 22.
  ExtractFootnotes(pages);
  ASSERT_EQ(pages[0].notes.size(), 2u);
  // The marker "2" and the space after it are removed from the note's first line.
  EXPECT_EQ(pages[0].notes[1].lines.front().Text(), "Another note.");
  EXPECT_EQ(pages[0].lines.size(), 22u);
}

}  // namespace
}  // namespace pdf
