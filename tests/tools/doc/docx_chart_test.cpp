// Charts in DOCX: a picture of the chart when the package has one, else the
// chart's own data as a table under its title.
#include <gtest/gtest.h>

#include "document_io.h"
#include "test_support.h"

namespace doc_test {
namespace {

// Declared on each chart part's root so the c:, a: and r: prefixes used inside it resolve.
const char kChartNamespaces[] =
    " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// ptCount is the full list length, but an empty string writes no point, which leaves a gap at that
// index. Example: {"40", "", "66"} gives ptCount 3 with points only at idx 0 and 2.
std::string Cache(const char* kind, const std::vector<std::string>& points) {
  std::string xml =
      std::string("<c:") + kind + "><c:ptCount val=\"" + std::to_string(points.size()) + "\"/>";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].empty()) continue;  // a gap in the data
    xml += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + points[i] + "</c:v></c:pt>";
  }
  return xml + "</c:" + kind + ">";
}

std::string Series(const std::string& name, const std::vector<std::string>& categories,
                   const std::vector<std::string>& values) {
  // Every series is written with idx 0, so the "Series 3" expected below comes from the series'
  // position, not from this index.
  std::string xml = "<c:ser><c:idx val=\"0\"/>";
  // An empty name or an empty category list leaves out c:tx or c:cat entirely, so the reader must
  // supply a series name or row labels. The formula references are fixed strings; only the caches
  // carry data.
  if (!name.empty())
    xml +=
        "<c:tx><c:strRef><c:f>Sheet1!$B$1</c:f>" + Cache("strCache", {name}) + "</c:strRef></c:tx>";
  if (!categories.empty())
    xml += "<c:cat><c:strRef><c:f>Sheet1!$A$2</c:f>" + Cache("strCache", categories) +
           "</c:strRef></c:cat>";
  return xml + "<c:val><c:numRef><c:f>Sheet1!$B$2</c:f>" + Cache("numCache", values) +
         "</c:numRef></c:val></c:ser>";
}

std::string RichTitle(const std::string& text) {
  return "<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>" + text +
         "</a:t></a:r></a:p></c:rich></c:tx></c:title>";
}

std::string ChartPart(const std::string& chart) {
  return std::string("<c:chartSpace") + kChartNamespaces + "><c:chart>" + chart +
         "</c:chart></c:chartSpace>";
}

// description becomes descr. The tests below expect it to serve as the title when the chart has
// none, and as alt text when the chart gives nothing to show.
std::string ChartDrawing(const std::string& id, const std::string& description = "") {
  return "<w:drawing><wp:inline><wp:extent cx=\"5486400\" cy=\"3200400\"/><wp:docPr id=\"1\" "
         "name=\"Chart 1\" descr=\"" +
         description +
         "\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"" +
         id + "\"/></a:graphicData></a:graphic></wp:inline></w:drawing>";
}

// Embeds the image through relationship id; its fixed descr appears in outlines as "alt=Chart
// picture".
std::string PictureDrawing(const std::string& id) {
  return "<w:drawing><wp:inline><wp:extent cx=\"1270000\" cy=\"635000\"/><wp:docPr id=\"2\" "
         "name=\"Picture\" descr=\"Chart picture\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:blipFill><a:blip r:embed=\"" +
         id + "\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>";
}

std::string InRun(const std::string& content) {
  return "<w:p><w:r>" + content + "</w:r></w:p>";
}

// Each id serves as both the relationship id and the part's file name, so ChartDrawing(id) points
// at word/charts/<id>.xml. An id that is not in the map gives a drawing with no relationship
// behind it.
DocxParts WithCharts(const std::map<std::string, std::string>& charts) {
  DocxParts parts;
  for (const auto& [id, part] : charts) {
    parts.relationships +=
        "<Relationship Id=\"" + id +
        "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart\" "
        "Target=\"charts/" +
        id + ".xml\"/>";
    parts.parts["word/charts/" + id + ".xml"] = part;
  }
  return parts;
}

TEST(DocxCharts, DataBecomesATableUnderTheTitle) {
  DocxParts parts = WithCharts({
      {"bars", ChartPart(RichTitle("Rainfall by season") + "<c:plotArea><c:barChart>" +
                         Series("North", {"Spring", "Summer", "Autumn"}, {"52", "31.5", "80"}) +
                         Series("South", {"Spring", "Summer", "Autumn"}, {"40", "", "66"}) +
                         "</c:barChart><c:lineChart>" + Series("", {}, {"46", "30", "73"}) +
                         "</c:lineChart></c:plotArea>")},
      {"pie",
       ChartPart("<c:plotArea><c:pieChart>" + Series("Share", {"Tea", "Coffee"}, {"60", "40"}) +
                 "</c:pieChart></c:plotArea>")},
      {"untitled",
       ChartPart("<c:autoTitleDeleted val=\"1\"/><c:plotArea><c:lineChart>" +
                 Series("Hidden name", {}, {"1", "2"}) + "</c:lineChart></c:plotArea>")},
      {"empty", ChartPart("<c:plotArea><c:barChart/></c:plotArea>")},
  });
  // Five drawings: three charts with data, one chart with no series, and one whose relationship
  // does not exist.
  parts.body = InRun(ChartDrawing("bars")) + InRun(ChartDrawing("pie")) +
               InRun(ChartDrawing("untitled", "Growth")) + InRun(ChartDrawing("empty", "No data")) +
               InRun(ChartDrawing("missing", "Gone"));
  doc::Document d = ReadDocxParts(parts);
  // "bars" keeps its rich title, and the series from its bar and line plots share one table. The
  // unnamed third series becomes "Series 3", each category is a row, and South's missing Summer
  // point is an empty cell. "pie" has no title and takes its one series name, "Share". "untitled"
  // has its title deleted, so it uses "Growth", and with no categories its rows are numbered 1 and
  // 2. The seriesless chart and the missing part become images with no data, their alt text taken
  // from the description.
  EXPECT_EQ(Outline(d.blocks),
            "p Rainfall by season\n"
            "table\n  th-row\n    cell 1x1\n    cell 1x1\n      p North\n    cell 1x1\n"
            "      p South\n    cell 1x1\n      p Series 3\n"
            "  row\n    cell 1x1\n      p Spring\n    cell 1x1\n      p 52\n    cell 1x1\n"
            "      p 40\n    cell 1x1\n      p 46\n"
            "  row\n    cell 1x1\n      p Summer\n    cell 1x1\n      p 31.5\n    cell 1x1\n"
            "    cell 1x1\n      p 30\n"
            "  row\n    cell 1x1\n      p Autumn\n    cell 1x1\n      p 80\n    cell 1x1\n"
            "      p 66\n    cell 1x1\n      p 73\n"
            "p Share\n"
            "table\n  th-row\n    cell 1x1\n    cell 1x1\n      p Share\n"
            "  row\n    cell 1x1\n      p Tea\n    cell 1x1\n      p 60\n"
            "  row\n    cell 1x1\n      p Coffee\n    cell 1x1\n      p 40\n"
            "p Growth\n"
            "table\n  th-row\n    cell 1x1\n    cell 1x1\n      p Hidden name\n"
            "  row\n    cell 1x1\n      p 1\n    cell 1x1\n      p 1\n"
            "  row\n    cell 1x1\n      p 2\n    cell 1x1\n      p 2\n"
            "image (none) alt=No data\nimage (none) alt=Gone\n");
  // The title is expected as a paragraph whose first run is marked strong.
  EXPECT_EQ(std::get<doc::Paragraph>(d.blocks[0].content).content[0].marks, doc::kStrong);
  WriteEpubForCheck(d, "charts-as-tables");
}

TEST(DocxCharts, AFallbackPictureIsUsedAndAFallbackWithoutOneIsNot) {
  DocxParts parts = WithCharts(
      {{"c1", ChartPart("<c:plotArea><c:barChart>" + Series("Votes", {"Yes", "No"}, {"7", "3"}) +
                        "</c:barChart></c:plotArea>")}});
  parts.relationships +=
      "<Relationship Id=\"png\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
      "Target=\"media/chart.png\"/>";
  parts.parts["word/media/chart.png"] = TinyPng(4, 4);
  // The same chart choice appears twice: the first fallback holds a picture and the second holds
  // only text.
  std::string choice = "<mc:Choice Requires=\"c14\">" + ChartDrawing("c1") + "</mc:Choice>";
  parts.body = InRun("<mc:AlternateContent>" + choice + "<mc:Fallback>" + PictureDrawing("png") +
                     "</mc:Fallback></mc:AlternateContent>") +
               InRun("<mc:AlternateContent>" + choice +
                     "<mc:Fallback><w:t>This chart cannot be shown here.</w:t></mc:Fallback>"
                     "</mc:AlternateContent>");
  // The picture fallback replaces the chart. The text-only fallback is ignored and the chart is
  // read, with its single series "Votes" serving as title and header.
  EXPECT_EQ(Outline(ReadDocxParts(parts).blocks),
            "image ok alt=Chart picture\np Votes\ntable\n  th-row\n    cell 1x1\n    cell 1x1\n"
            "      p Votes\n  row\n    cell 1x1\n      p Yes\n    cell 1x1\n      p 7\n  row\n"
            "    cell 1x1\n      p No\n    cell 1x1\n      p 3\n");
}

// The chart types Office 2016 added keep their data in another form, and
// Word writes a note for older programs as their fallback.
TEST(DocxCharts, NewerChartTypesGiveTheirDataToo) {
  DocxParts parts;
  parts.relationships +=
      "<Relationship Id=\"cx\" "
      "Type=\"http://schemas.microsoft.com/office/2014/relationships/chartEx\" "
      "Target=\"charts/chartEx1.xml\"/>";
  // Series and data are linked by id: dataId 0 refers to cx:data id 0, whose strDim gives the
  // categories Start and Sales and whose numDim gives 100 and 40. The title and series name sit in
  // txData, not in a rich title or a cache.
  parts.parts["word/charts/chartEx1.xml"] =
      "<cx:chartSpace xmlns:cx=\"http://schemas.microsoft.com/office/drawing/2014/chartex\">"
      "<cx:chartData><cx:data id=\"0\"><cx:strDim type=\"cat\"><cx:f>Sheet1!$A$2:$A$3</cx:f>"
      "<cx:lvl ptCount=\"2\"><cx:pt idx=\"0\">Start</cx:pt><cx:pt idx=\"1\">Sales</cx:pt>"
      "</cx:lvl></cx:strDim><cx:numDim type=\"val\"><cx:lvl ptCount=\"2\" "
      "formatCode=\"General\"><cx:pt idx=\"0\">100</cx:pt><cx:pt idx=\"1\">40</cx:pt></cx:lvl>"
      "</cx:numDim></cx:data></cx:chartData><cx:chart><cx:title><cx:tx><cx:txData>"
      "<cx:v>Cash flow</cx:v></cx:txData></cx:tx></cx:title><cx:plotArea><cx:plotAreaRegion>"
      "<cx:series layoutId=\"waterfall\"><cx:tx><cx:txData><cx:v>Amount</cx:v></cx:txData>"
      "</cx:tx><cx:dataId val=\"0\"/></cx:series></cx:plotAreaRegion></cx:plotArea></cx:chart>"
      "</cx:chartSpace>";
  std::string drawing =
      "<w:drawing><wp:inline><wp:docPr id=\"3\" name=\"Chart 3\"/><a:graphic><a:graphicData "
      "uri=\"http://schemas.microsoft.com/office/drawing/2014/chartex\"><cx:chart "
      "xmlns:cx=\"http://schemas.microsoft.com/office/drawing/2014/chartex\" r:id=\"cx\"/>"
      "</a:graphicData></a:graphic></wp:inline></w:drawing>";
  // The fallback note must not reach the output; the outline holds only the chart's title and
  // table.
  parts.body = InRun("<mc:AlternateContent><mc:Choice Requires=\"cx1\">" + drawing +
                     "</mc:Choice><mc:Fallback><w:t>This chart is not available in your "
                     "version.</w:t></mc:Fallback></mc:AlternateContent>");
  EXPECT_EQ(Outline(ReadDocxParts(parts).blocks),
            "p Cash flow\ntable\n  th-row\n    cell 1x1\n    cell 1x1\n      p Amount\n  row\n"
            "    cell 1x1\n      p Start\n    cell 1x1\n      p 100\n  row\n    cell 1x1\n"
            "      p Sales\n    cell 1x1\n      p 40\n");
}

TEST(DocxCharts, HostilePointIndexesAndCountsStayBounded) {
  // The literal claims a count far beyond the points it holds, and one point's index lies far past
  // any usable row.
  DocxParts parts = WithCharts(
      {{"c1", ChartPart("<c:plotArea><c:barChart><c:ser><c:val><c:numLit><c:ptCount "
                        "val=\"4000000000\"/><c:pt idx=\"4294967295\"><c:v>1</c:v></c:pt><c:pt "
                        "idx=\"2\"><c:v>9</c:v></c:pt></c:numLit></c:val></c:ser>"
                        "</c:barChart></c:plotArea>")}});
  parts.body = InRun(ChartDrawing("c1", "Odd"));
  // The out-of-range point is dropped, and the rows run 1 to 3 up to the highest kept index, 2,
  // which holds 9. The first two rows get empty value cells. The title comes from the description
  // "Odd" and the unnamed series is "Series 1".
  doc::Document d = ReadDocxParts(parts);
  // The rows are the points there are, not the count the part claims.
  EXPECT_EQ(Outline(d.blocks),
            "p Odd\ntable\n  th-row\n    cell 1x1\n    cell 1x1\n      p Series 1\n"
            "  row\n    cell 1x1\n      p 1\n    cell 1x1\n"
            "  row\n    cell 1x1\n      p 2\n    cell 1x1\n"
            "  row\n    cell 1x1\n      p 3\n    cell 1x1\n      p 9\n");
}

}  // namespace
}  // namespace doc_test
