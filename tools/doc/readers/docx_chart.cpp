#include "docx_chart.h"

#include <algorithm>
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

// The cached points of a data source (c:cat, c:val, c:xVal, c:yVal, c:tx), by
// index up to the last one there is; a multi-level category keeps its
// innermost level.
std::vector<std::string> Points(pugi::xml_node source) {
  pugi::xml_node cache;
  for (const char* path : {"c:strRef/c:strCache", "c:numRef/c:numCache", "c:strLit", "c:numLit",
                           "c:multiLvlStrRef/c:multiLvlStrCache"}) {
    cache = source.first_element_by_path(path);
    if (cache) break;
  }
  if (!cache) return {};
  std::vector<std::string> points;
  pugi::xml_node level = cache.child("c:lvl") ? cache.child("c:lvl") : cache;
  for (pugi::xml_node point : level.children("c:pt")) {
    std::size_t index = point.attribute("idx").as_ullong(kMaxPoints);
    if (index >= kMaxPoints) continue;
    if (index >= points.size()) points.resize(index + 1);
    points[index] = point.child("c:v").text().get();
  }
  return points;
}

// The text of a c:tx: rich text (its paragraphs joined by spaces), a string
// reference or a literal value.
std::string TextOf(pugi::xml_node tx) {
  if (pugi::xml_node rich = tx.child("c:rich")) {
    std::string text;
    for (pugi::xml_node paragraph : rich.children("a:p")) {
      std::string line;
      for (pugi::xpath_node t : paragraph.select_nodes(".//a:t")) line += t.node().text().get();
      if (!line.empty()) text += (text.empty() ? "" : " ") + line;
    }
    return CollapseSpaces(text);
  }
  if (pugi::xml_node value = tx.child("c:v")) return CollapseSpaces(value.text().get());
  std::vector<std::string> points = Points(tx);
  return points.empty() ? std::string() : CollapseSpaces(points.front());
}

std::vector<Series> ReadSeries(pugi::xml_node plot_area) {
  std::vector<Series> all;
  for (pugi::xml_node group : plot_area.children()) {
    std::string_view kind = LocalName(group.name());
    if (kind.size() < 5 || kind.substr(kind.size() - 5) != "Chart") continue;
    for (pugi::xml_node ser : group.children("c:ser")) {
      if (all.size() == kMaxSeries) return all;
      Series series;
      series.name = TextOf(ser.child("c:tx"));
      // Scatter and bubble charts keep their x and y values instead.
      series.categories = Points(ser.child("c:cat") ? ser.child("c:cat") : ser.child("c:xVal"));
      series.values = Points(ser.child("c:val") ? ser.child("c:val") : ser.child("c:yVal"));
      all.push_back(std::move(series));
    }
  }
  return all;
}

TableCell Cell(const std::string& text) {
  TableCell cell;
  if (!text.empty()) cell.blocks.emplace_back().content = Paragraph{{MakeText(text)}};
  return cell;
}

}  // namespace

Blocks ChartAsTable(pugi::xml_node chart_space, const std::string& fallback_title) {
  pugi::xml_node chart = chart_space.child("c:chart");
  pugi::xml_node plot_area = chart.child("c:plotArea");
  std::vector<Series> series = ReadSeries(plot_area);
  std::size_t rows = 0;
  for (const Series& s : series) rows = std::max({rows, s.categories.size(), s.values.size()});
  if (rows == 0) return {};

  Table table;
  TableRow& header = table.rows.emplace_back();
  header.header = true;
  header.cells.push_back(Cell(TextOf(plot_area.child("c:catAx").child("c:title").child("c:tx"))));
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
  std::string title = TextOf(chart.child("c:title").child("c:tx"));
  std::string_view deleted = chart.child("c:autoTitleDeleted").attribute("val").value();
  if (title.empty() && series.size() == 1 && deleted != "1" && deleted != "true")
    title = series[0].name;
  if (title.empty()) title = fallback_title;
  Blocks blocks;
  if (!title.empty()) blocks.push_back(Block{Paragraph{{MakeText(title, kStrong)}}});
  blocks.push_back(Block{std::move(table)});
  return blocks;
}

}  // namespace doc
