#include "overstruck_glyphs.h"

#include <unicode/normalizer2.h>

#include <cmath>

namespace pdf {

namespace {

// The combining mark a spacing accent glyph stands for, or 0.
char32_t CombiningMarkOf(char32_t c) {
  switch (c) {
    case U'`':
    case 0x02CB:
      return 0x0300;  // grave
    case 0x00B4:
    case 0x02CA:
      return 0x0301;  // acute
    case U'^':
    case 0x02C6:
      return 0x0302;  // circumflex
    case U'~':
    case 0x02DC:
      return 0x0303;  // tilde
    case 0x00AF:
    case 0x02C9:
      return 0x0304;  // macron
    case 0x02D8:
      return 0x0306;  // breve
    case 0x02D9:
      return 0x0307;  // dot above
    case 0x00A8:
      return 0x0308;  // diaeresis
    case 0x02DA:
      return 0x030A;  // ring above
    case 0x02DD:
      return 0x030B;  // double acute
    case 0x02C7:
      return 0x030C;  // caron
    case 0x00B8:
      return 0x0327;  // cedilla
    case 0x02DB:
      return 0x0328;  // ogonek
    default:
      return 0;
  }
}

bool IsEnclosingCircle(char32_t c) {
  return c == 0x20DD || c == 0x25EF || c == 0x25CB;
}

// The sign a letter inside a circle makes, or 0.
char32_t CircledSign(char32_t letter) {
  switch (letter) {
    case U'c':
    case U'C':
      return 0x00A9;
    case U'r':
    case U'R':
      return 0x00AE;
    case U'p':
    case U'P':
      return 0x2117;
    default:
      return 0;
  }
}

bool IsLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c < 0x250);
}

// An accent or circle belongs to a letter it stands over: its centre lies
// within the letter's width, on a baseline at most half an em away, at
// about the letter's size (a circle may be drawn larger).
bool StandsOver(const Glyph& mark, const Glyph& letter, bool circle) {
  float em = std::max(mark.size, letter.size);
  float cx = circle ? letter.box.CenterX() : mark.box.CenterX();
  const Box& around = circle ? mark.box : letter.box;
  bool sized = circle ? mark.size >= 0.8f * letter.size && mark.size <= 2.5f * letter.size
                      : std::abs(mark.size - letter.size) < 0.2f * em;
  return sized && cx > around.x0 && cx < around.x1 &&
         std::abs(mark.baseline - letter.baseline) < 0.5f * em;
}

// The letter beside row[i] that the mark there stands over, or -1.
long LetterUnder(const std::vector<Glyph>& row, size_t i, bool circle) {
  for (long j : {static_cast<long>(i) - 1, static_cast<long>(i) + 1}) {
    if (j < 0 || j >= static_cast<long>(row.size())) continue;
    const Glyph& g = row[static_cast<size_t>(j)];
    if (IsLetter(g.c) && StandsOver(row[i], g, circle)) return j;
  }
  return -1;
}

char32_t Composed(char32_t letter, char32_t mark, bool circle) {
  if (circle) return CircledSign(letter);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return 0;
  UChar32 c = nfc->composePair(static_cast<UChar32>(letter), static_cast<UChar32>(mark));
  return c < 0 ? 0 : static_cast<char32_t>(c);
}

}  // namespace

void ComposeOverstruckGlyphs(std::vector<std::vector<Glyph>>& rows) {
  for (std::vector<Glyph>& row : rows) {
    size_t i = 0;
    while (i < row.size()) {
      bool circle = IsEnclosingCircle(row[i].c);
      char32_t mark = circle ? row[i].c : CombiningMarkOf(row[i].c);
      long at = mark ? LetterUnder(row, i, circle) : -1;
      char32_t c = at < 0 ? 0 : Composed(row[static_cast<size_t>(at)].c, mark, circle);
      if (!c) {
        ++i;
        continue;
      }
      row[static_cast<size_t>(at)].c = c;
      row.erase(row.begin() + static_cast<long>(i));
    }
  }
}

}  // namespace pdf
