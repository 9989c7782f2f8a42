// Measures of text that several layout passes compare against, so that one
// idea holds alike in each. An em is the font size of the text at hand.
#pragma once

#include <algorithm>
#include <cmath>

#include "reader/page_data.h"

namespace pdf {

// Two font sizes that differ by less than this (points) are one size: more
// than a size loses to rounding in a PDF, less than the smallest step
// between the sizes a typesetter offers (half a point in word processors,
// one pixel, 0.75 pt, in browsers).
inline constexpr float kSameSizePt = 0.5f;

inline bool SameSize(float a, float b) {
  return std::abs(a - b) < kSameSizePt;
}

// Pieces of one line of text share a row when their baselines lie closer
// than this (ems): more than the jitter of one line's baselines, far less
// than a line step.
inline constexpr float kSameRowEm = 0.25f;
// Pieces set side by side in fonts of their own (table cells, a listing's
// line numbers beside its code, a name in a code font beside running text)
// share a row within this (ems): such fonts' baselines do not quite agree
// (a code font beside CJK text stands up to 0.3 em off).
inline constexpr float kSideBySideRowEm = 0.3f;

// Whether two lines share a row, measured by the larger one's size.
inline bool SameRow(const Line& a, const Line& b, float within_em = kSameRowEm) {
  return std::abs(a.baseline - b.baseline) <
         within_em * std::max(a.DominantSize(), b.DominantSize());
}

// The baseline distance typesetters set by default (ems): the leading of
// text whose own leading is not measured.
inline constexpr float kUsualLeadingEm = 1.2f;

}  // namespace pdf
