#include "furniture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <unordered_map>

#include "text_measures.h"

namespace pdf {

namespace {

enum class Band { kNone, kTop, kBottom };

struct BandLine {
  size_t index;  // into the page's lines
  Band band;
  std::string key;
  int slot;    // baseline rounded to a few points, counted from its own edge
  bool apart;  // stands apart from the text
};

// A page's lines in order of baseline (lines whose baseline is not a
// number last), so that a question about the lines above or below one
// looks at those near it only.
struct ByBaseline {
  explicit ByBaseline(const std::vector<Line>& lines) : lines(lines) {
    for (const Line& l : lines) {
      sizes.push_back(l.DominantSize());
      largest = std::max(largest, sizes.back());
    }
    order.resize(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      float x = lines[a].baseline, y = lines[b].baseline;
      return !std::isnan(x) && (std::isnan(y) || x < y);
    });
    position.resize(lines.size());
    for (size_t k = 0; k < order.size(); ++k) position[order[k]] = k;
  }
  const std::vector<Line>& lines;
  std::vector<float> sizes;  // each line's dominant size
  float largest = 0;
  std::vector<size_t> order;
  std::vector<size_t> position;  // of each line in `order`
};

// Whether line i stands apart from the text: no line above or below it
// closer than 1.8 line heights, baseline to baseline (lines beside it, or
// on its row, do not count).
bool SetApart(const ByBaseline& page, size_t i) {
  const Line& l = page.lines[i];
  float em = page.sizes[i];
  // No line further than this can be close enough.
  float reach = 1.8f * std::max(em, page.largest);
  auto close = [&](size_t j) {
    const Line& o = page.lines[j];
    float size = std::max(em, page.sizes[j]);
    float distance = std::abs(o.baseline - l.baseline);
    if (distance < 0.5f * size) return false;                                // same row
    if (o.box.x1 < l.box.x0 - em || o.box.x0 > l.box.x1 + em) return false;  // beside it
    return distance < 1.8f * size;
  };
  size_t at = page.position[i];
  for (size_t k = at + 1; k < page.order.size(); ++k) {
    if (!(std::abs(page.lines[page.order[k]].baseline - l.baseline) < reach)) break;
    if (close(page.order[k])) return false;
  }
  for (size_t k = at; k-- > 0;) {
    if (!(std::abs(page.lines[page.order[k]].baseline - l.baseline) < reach)) break;
    if (close(page.order[k])) return false;
  }
  return true;
}

// Whether no line of the page stands nearer the top (or bottom) edge than
// line i's row.
bool Outermost(const ByBaseline& page, size_t i, Band band) {
  const Line& l = page.lines[i];
  float em = page.sizes[i];
  auto outer = [&](size_t j) {
    const Line& o = page.lines[j];
    float outward = band == Band::kTop ? l.baseline - o.baseline : o.baseline - l.baseline;
    return outward > 0.5f * std::max(em, page.sizes[j]);
  };
  // Only a line whose baseline lies beyond line i's can be further out.
  size_t at = page.position[i];
  if (band == Band::kTop) {
    for (size_t k = 0; k < at; ++k) {
      if (outer(page.order[k])) return false;
    }
  } else {
    for (size_t k = page.order.size(); k-- > at + 1;) {
      if (outer(page.order[k])) return false;
    }
  }
  return true;
}

Band BandOf(const Page& page, const ByBaseline& by_baseline, size_t i) {
  const Line& l = page.lines[i];
  float h = page.box.Height();
  if (l.box.y1 < kFurnitureBand * h) return Band::kTop;
  if (l.box.y0 > (1 - kFurnitureBand) * h) return Band::kBottom;
  if (l.box.y1 < kOutermostBand * h && Outermost(by_baseline, i, Band::kTop)) return Band::kTop;
  if (l.box.y0 > (1 - kOutermostBand) * h && Outermost(by_baseline, i, Band::kBottom)) {
    return Band::kBottom;
  }
  return Band::kNone;
}

// The lines in the page's top and bottom bands.
std::vector<BandLine> BandLines(const Page& page, const ByBaseline& by_baseline) {
  std::vector<BandLine> out;
  float h = page.box.Height();
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const Line& l = page.lines[i];
    Band band = BandOf(page, by_baseline, i);
    if (band == Band::kNone) continue;
    float from_edge = band == Band::kTop ? l.baseline : h - l.baseline;
    out.push_back(
        {i, band, MaskDigits(l.Text()), static_cast<int>(from_edge / 4), SetApart(by_baseline, i)});
  }
  return out;
}

}  // namespace

std::string MaskDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (out.empty() || out.back() != '#') out += '#';
    } else if (!(c == ' ' && (out.empty() || out.back() == ' '))) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool IsPageNumberText(const std::string& text) {
  static const std::regex number(
      R"(^\s*[-–—|·•\[(]?\s*(page\s+|p\.\s*|seite\s+)?(\d{1,5}|[ivxlcdm]{1,8})(\s*(of|/|von)\s*\d{1,5})?\s*[-–—|·•\])]?\s*$)",
      std::regex::icase);
  return std::regex_match(text, number);
}

void RemoveFurniture(std::vector<Page>& pages) {
  size_t n = pages.size();
  size_t repeat_min = std::max<size_t>(3, n / 8);
  size_t slot_min = std::max<size_t>(3, n * 2 / 5);
  std::vector<std::vector<BandLine>> candidates(pages.size());
  std::map<std::string, std::set<size_t>> pages_with_key;
  std::map<std::pair<Band, int>, std::set<size_t>> pages_with_slot, pages_with_text_in_slot;
  // Only lines set apart from the text are candidates; every band line
  // counts towards the text its slot holds.
  std::vector<ByBaseline> by_baseline;
  for (const Page& page : pages) by_baseline.emplace_back(page.lines);
  for (size_t p = 0; p < pages.size(); ++p) {
    for (BandLine& b : BandLines(pages[p], by_baseline[p])) {
      for (int s = b.slot - 1; s <= b.slot + 1; ++s) {
        pages_with_text_in_slot[{b.band, s}].insert(p);
        if (b.apart) pages_with_slot[{b.band, s}].insert(p);
      }
      if (!b.apart) continue;
      pages_with_key[b.key].insert(p);
      candidates[p].push_back(std::move(b));
    }
  }
  // A slot holds furniture when its lines stand apart on most pages that
  // have text there: the first line of the body, set apart only where a
  // heading follows it, is no running header.
  auto furniture_slot = [&](const std::pair<Band, int>& slot) {
    size_t apart = pages_with_slot[slot].size();
    return apart >= slot_min && 5 * apart >= 4 * pages_with_text_in_slot[slot].size();
  };
  // The body size: a line set larger than most text (a heading at the top
  // of a page) does not go by its position alone.
  std::vector<float> sizes;
  for (const Page& p : pages) {
    for (const Line& l : p.lines) sizes.push_back(l.DominantSize());
  }
  std::sort(sizes.begin(), sizes.end());
  float body = sizes.empty() ? 0 : sizes[sizes.size() / 2];
  for (size_t p = 0; p < n; ++p) {
    std::vector<bool> drop(pages[p].lines.size(), false);
    for (const BandLine& b : candidates[p]) {
      // By its place alone only the line nearest the edge goes: the body's
      // first line, set apart above a heading on many pages, sits below the
      // running header.
      drop[b.index] =
          IsPageNumberText(pages[p].lines[b.index].Text()) ||
          pages_with_key[b.key].size() >= repeat_min ||
          (furniture_slot({b.band, b.slot}) &&
           pages[p].lines[b.index].DominantSize() <= body + kSameSizePt &&
           !pages[p].lines[b.index].AllFlags(kBold) && Outermost(by_baseline[p], b.index, b.band));
    }
    RemoveTakenLines(pages[p].lines, drop);
  }
}

}  // namespace pdf

namespace pdf {

void RemoveFurnitureImages(std::vector<Page>& pages) {
  std::unordered_map<size_t, std::set<size_t>> pages_with_image;
  std::hash<std::string> hash;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const PageImage& img : pages[p].images) pages_with_image[hash(img.bytes)].insert(p);
  }
  size_t repeat_min = std::max<size_t>(3, pages.size() / 3);
  for (Page& page : pages) {
    float area = page.box.Width() * page.box.Height();
    std::erase_if(page.images, [&](const PageImage& img) {
      bool background = !page.lines.empty() && img.box.Width() * img.box.Height() > 0.8f * area;
      return background || pages_with_image[hash(img.bytes)].size() >= repeat_min;
    });
  }
}

}  // namespace pdf
