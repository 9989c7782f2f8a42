#include "ocr_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "glyph_rows.h"
#include "xml_text.h"

namespace pdf {

namespace {

constexpr float kPointsPerInch = 72;
// A lower-case x is about this share of the font size in the faces books are
// set in (0.43 in Computer Modern, 0.46 in Times, 0.52 in Helvetica).
constexpr float kXHeightShare = 0.47f;
// Lines whose x-heights lie within this share of the most common one are
// one size: recognition is off by a pixel or two either way, while the
// next size of a document is a fifth larger or more.
constexpr float kSameSizeShare = 0.08f;
// x-heights are grouped in steps of this many points.
constexpr float kHistogramStep = 0.05f;
// A word whose strokes are this much wider than the usual ones is bold.
constexpr float kBoldStroke = 1.3f;
// Below this confidence a word without letters or digits is a speck.
constexpr float kSpeckConfidence = 50;
// A scanned rule is a line drawn with a pen about this wide (points).
constexpr float kRuleWidth = 0.5f;

bool HasLetterOrDigit(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    char32_t c = doc::NextCodePoint(text, i);
    if (c >= 0x80 || std::isalnum(static_cast<int>(c))) return true;
  }
  return false;
}

bool IsSpeck(const RecognisedWord& w) {
  return w.confidence < kSpeckConfidence && !HasLetterOrDigit(w.text);
}

float PointsOf(float pixels, float dpi) {
  return pixels * kPointsPerInch / dpi;
}

// The middle of the weights: the value below and above which half of them lie.
float WeightedMedian(std::vector<std::pair<float, size_t>> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t total = 0;
  for (const auto& s : samples) total += s.second;
  size_t seen = 0;
  for (const auto& s : samples) {
    seen += s.second;
    if (2 * seen >= total) return s.first;
  }
  return samples.back().first;
}

// Groups of x-heights, heaviest first found: the most common x-height and
// everything within kSameSizeShare of it, then the most common of the rest.
std::vector<float> SizeGroups(const std::map<int, size_t>& histogram) {
  std::map<int, size_t> left = histogram;
  std::vector<float> groups;
  while (!left.empty()) {
    int mode = 0;
    size_t most = 0;
    for (auto [step, weight] : left) {
      if (weight > most) {
        most = weight;
        mode = step;
      }
    }
    auto from = left.lower_bound(static_cast<int>(std::floor(mode * (1 - kSameSizeShare))));
    auto to = left.upper_bound(static_cast<int>(std::ceil(mode * (1 + kSameSizeShare))));
    std::vector<std::pair<float, size_t>> members;
    for (auto it = from; it != to; ++it)
      members.emplace_back(it->first * kHistogramStep, it->second);
    groups.push_back(WeightedMedian(members));
    left.erase(from, to);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

// The group an x-height (points) belongs to: the nearest by ratio.
float GroupOf(float x_height, const std::vector<float>& groups) {
  float best = x_height, nearest = 0;
  for (float g : groups) {
    float distance = std::abs(std::log(g / x_height));
    if (nearest == 0 || distance < nearest) {
      nearest = distance;
      best = g;
    }
  }
  return best;
}

bool RuleBetween(const std::vector<Box>& vertical_rules, const Box& left, const Box& right) {
  return std::any_of(vertical_rules.begin(), vertical_rules.end(), [&](const Box& r) {
    return r.CenterX() >= left.x1 && r.CenterX() <= right.x0 && r.y0 <= left.CenterY() &&
           r.y1 >= left.CenterY();
  });
}

}  // namespace

Box PointsOf(const Box& pixels, float dpi) {
  return {PointsOf(pixels.x0, dpi), PointsOf(pixels.y0, dpi), PointsOf(pixels.x1, dpi),
          PointsOf(pixels.y1, dpi)};
}

RecognisedTextStyle MeasureRecognisedText(const std::vector<const PageRecognition*>& pages) {
  std::map<int, size_t> x_heights;
  std::vector<std::pair<float, size_t>> strokes;
  for (const PageRecognition* page : pages) {
    for (const RecognisedLine& line : page->lines) {
      size_t characters = 0;
      for (const RecognisedWord& w : line.words) {
        if (IsSpeck(w)) continue;
        size_t n = CharCount(w.text);
        characters += n;
        if (w.stroke > 0) strokes.emplace_back(w.stroke, n);
      }
      if (characters == 0 || line.x_height <= 0) continue;
      int step = static_cast<int>(std::lround(PointsOf(line.x_height, page->dpi) / kHistogramStep));
      x_heights[step] += characters;
    }
  }
  return {SizeGroups(x_heights), WeightedMedian(std::move(strokes))};
}

std::vector<Line> LinesOfRecognition(const PageRecognition& page, int page_index,
                                     const RecognisedTextStyle& style) {
  std::vector<Box> vertical_rules;
  for (const Box& r : page.rules) {
    if (r.Height() > r.Width()) vertical_rules.push_back(r);
  }
  std::vector<Line> out;
  for (const RecognisedLine& recognised : page.lines) {
    const float size =
        GroupOf(PointsOf(recognised.x_height, page.dpi), style.x_heights) / kXHeightShare;
    const float baseline = PointsOf(recognised.baseline, page.dpi);
    Line line;
    const RecognisedWord* previous = nullptr;
    auto finish = [&] {
      if (!line.spans.empty()) out.push_back(std::move(line));
      line = Line{};
    };
    for (const RecognisedWord& w : recognised.words) {
      if (IsSpeck(w)) continue;
      Span span;
      span.text = w.text;
      span.box = PointsOf(w.box, page.dpi);
      span.size = size;
      span.baseline = baseline;
      if (style.regular_stroke > 0 && w.stroke >= kBoldStroke * style.regular_stroke)
        span.flags = kBold;
      if (previous && (span.box.x0 - line.box.x1 > kSplitGapEm * size ||
                       RuleBetween(vertical_rules, previous->box, w.box))) {
        finish();
      }
      previous = &w;
      if (line.spans.empty()) {
        line.box = span.box;
        line.baseline = baseline;
        line.page = page_index;
        line.spans.push_back(std::move(span));
        continue;
      }
      line.box.Include(span.box);
      Span& last = line.spans.back();
      if (last.SameStyle(span)) {
        last.text += ' ' + span.text;
        last.box.Include(span.box);
      } else {
        last.text += ' ';
        line.spans.push_back(std::move(span));
      }
    }
    finish();
  }
  return out;
}

std::vector<Shape> ShapesOfRecognition(const PageRecognition& page) {
  std::vector<Shape> out;
  for (const Box& pixels : page.rules) {
    Box b = PointsOf(pixels, page.dpi);
    if (b.Width() >= b.Height()) {
      float middle = b.CenterY();
      b.y0 = middle - std::min(b.Height(), kRuleWidth) / 2;
      b.y1 = middle + std::min(b.Height(), kRuleWidth) / 2;
    } else {
      float middle = b.CenterX();
      b.x0 = middle - std::min(b.Width(), kRuleWidth) / 2;
      b.x1 = middle + std::min(b.Width(), kRuleWidth) / 2;
    }
    out.push_back({b, false});
  }
  return out;
}

}  // namespace pdf
