#include "docx_chart.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "../model_text.h"
#include "ooxml_xml.h"

namespace doc {
namespace {

// Far above what spreadsheet programs put in one chart; a damaged or hostile
// part cannot make the table larger.
constexpr std::size_t kMaxPoints = 100'000;
constexpr std::size_t kMaxSeries = 1'000;

struct Series {
  std::string name;
  std::vector<std::string> categories, values;
};

// What a chart shows, from either kind of chart part.
struct ChartData {
  std::string title;
  bool title_deleted = false;  // the author removed the title Word would show
  std::string category_title;
  std::vector<Series> series;
};

// The points under a level of cached values (c:pt or cx:pt elements), by index
// up to the last one there is.
std::vector<std::string> LevelPoints(pugi::xml_node level, const char* point_name,
                                     const char* value_name) {
  std::vector<std::string> points;
  for (pugi::xml_node point : level.children(point_name)) {
    std::size_t index = point.attribute("idx").as_ullong(kMaxPoints);
    if (index >= kMaxPoints) continue;
    if (index >= points.size()) points.resize(index + 1);
    points[index] = value_name ? point.child(value_name).text().get() : point.text().get();
  }
  return points;
}

// The cached points of a data source (c:cat, c:val, c:xVal, c:yVal, c:tx); a
// multi-level category keeps its innermost level.
std::vector<std::string> Points(pugi::xml_node source) {
  pugi::xml_node cache;
  for (const char* path : {"c:strRef/c:strCache", "c:numRef/c:numCache", "c:strLit", "c:numLit",
                           "c:multiLvlStrRef/c:multiLvlStrCache"}) {
    cache = source.first_element_by_path(path);
    if (cache) break;
  }
  if (!cache) return {};
  return LevelPoints(cache.child("c:lvl") ? cache.child("c:lvl") : cache, "c:pt", "c:v");
}

// Rich text: its paragraphs joined by spaces.
std::string RichText(pugi::xml_node rich) {
  std::string text;
  for (pugi::xml_node paragraph : rich.children("a:p")) {
    std::string line;
    for (pugi::xpath_node t : paragraph.select_nodes(".//a:t")) line += t.node().text().get();
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  }
  return CollapseSpaces(text);
}

// The text of a c:tx: rich text, a string reference or a literal value.
std::string TextOf(pugi::xml_node tx) {
  if (pugi::xml_node rich = tx.child("c:rich")) return RichText(rich);
  if (pugi::xml_node value = tx.child("c:v")) return CollapseSpaces(value.text().get());
  std::vector<std::string> points = Points(tx);
  return points.empty() ? std::string() : CollapseSpaces(points.front());
}

// A chart part of Office 2007 on (c:chartSpace): series in the chart groups
// of the plot area, each with its cached points.
ChartData ReadChart(pugi::xml_node chart_space) {
  ChartData data;
  pugi::xml_node chart = chart_space.child("c:chart");
  pugi::xml_node plot_area = chart.child("c:plotArea");
  for (pugi::xml_node group : plot_area.children()) {
    std::string_view kind = LocalName(group.name());
    if (kind.size() < 5 || kind.substr(kind.size() - 5) != "Chart") continue;
    for (pugi::xml_node ser : group.children("c:ser")) {
      if (data.series.size() == kMaxSeries) break;
      Series& series = data.series.emplace_back();
      series.name = TextOf(ser.child("c:tx"));
      // Scatter and bubble charts keep their x and y values instead.
      series.categories = Points(ser.child("c:cat") ? ser.child("c:cat") : ser.child("c:xVal"));
      series.values = Points(ser.child("c:val") ? ser.child("c:val") : ser.child("c:yVal"));
    }
  }
  data.title = TextOf(chart.child("c:title").child("c:tx"));
  std::string_view deleted = chart.child("c:autoTitleDeleted").attribute("val").value();
  data.title_deleted = deleted == "1" || deleted == "true";
  data.category_title = TextOf(plot_area.child("c:catAx").child("c:title").child("c:tx"));
  return data;
}

// The text of a cx:tx: its literal value or rich text.
std::string ChartExText(pugi::xml_node tx) {
  if (pugi::xml_node rich = tx.child("cx:rich")) return RichText(rich);
  return CollapseSpaces(tx.child("cx:txData").child("cx:v").text().get());
}

// A chart part of the chart types Office 2016 added (cx:chartSpace:
// waterfall, histogram, treemap, ...): data sets by id, and series that name
// theirs.
ChartData ReadChartEx(pugi::xml_node chart_space) {
  struct DataSet {
    std::vector<std::string> categories, values;
  };
  std::map<std::string, DataSet> sets;
  for (pugi::xml_node set : chart_space.child("cx:chartData").children("cx:data")) {
    DataSet& data_set = sets[set.attribute("id").value()];
    for (pugi::xml_node dimension : set.children()) {
      std::string_view type = dimension.attribute("type").value();
      std::vector<std::string>& target =
          type == "cat" || type == "x" ? data_set.categories : data_set.values;
      if (target.empty() && (type == "cat" || type == "x" || type == "val" || type == "y"))
        target = LevelPoints(dimension.child("cx:lvl"), "cx:pt", nullptr);
    }
  }
  ChartData data;
  pugi::xml_node chart = chart_space.child("cx:chart");
  for (pugi::xpath_node found : chart.select_nodes("cx:plotArea/cx:plotAreaRegion/cx:series")) {
    if (data.series.size() == kMaxSeries) break;
    pugi::xml_node ser = found.node();
    auto set = sets.find(ser.child("cx:dataId").attribute("val").value());
    if (set == sets.end()) continue;
    data.series.push_back(
        {ChartExText(ser.child("cx:tx")), set->second.categories, set->second.values});
  }
  data.title = ChartExText(chart.child("cx:title").child("cx:tx"));
  return data;
}

TableCell Cell(const std::string& text) {
  TableCell cell;
  if (!text.empty()) cell.blocks.emplace_back().content = Paragraph{{MakeText(text)}};
  return cell;
}

}  // namespace

Blocks ChartAsTable(pugi::xml_node chart_space, const std::string& fallback_title) {
  ChartData data = std::string_view(chart_space.name()) == "cx:chartSpace"
                       ? ReadChartEx(chart_space)
                       : ReadChart(chart_space);
  const std::vector<Series>& series = data.series;
  std::size_t rows = 0;
  for (const Series& s : series) rows = std::max({rows, s.categories.size(), s.values.size()});
  if (rows == 0) return {};

  Table table;
  TableRow& header = table.rows.emplace_back();
  header.header = true;
  header.cells.push_back(Cell(data.category_title));
  for (std::size_t i = 0; i < series.size(); ++i) {
    header.cells.push_back(
        Cell(series[i].name.empty() ? "Series " + std::to_string(i + 1) : series[i].name));
  }
  for (std::size_t row = 0; row < rows; ++row) {
    std::string category = std::to_string(row + 1);
    for (const Series& s : series) {
      if (row < s.categories.size() && !s.categories[row].empty()) {
        category = s.categories[row];
        break;
      }
    }
    TableRow& line = table.rows.emplace_back();
    line.cells.push_back(Cell(category));
    for (const Series& s : series)
      line.cells.push_back(Cell(row < s.values.size() ? s.values[row] : ""));
  }

  // Word titles a chart without a title of its own after its only series.
  std::string title = data.title;
  if (title.empty() && series.size() == 1 && !data.title_deleted) title = series[0].name;
  if (title.empty()) title = fallback_title;
  Blocks blocks;
  if (!title.empty()) {
    blocks.emplace_back().content.emplace<Paragraph>().content.push_back(MakeText(title, kStrong));
  }
  blocks.emplace_back().content = std::move(table);
  return blocks;
}

}  // namespace doc
