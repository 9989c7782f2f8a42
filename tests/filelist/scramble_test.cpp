/*
 * Tests ScrambleText and UnscrambleText, which shift each byte of a text by the matching letter of
 * a repeating key. A sum past 255 wraps by subtracting 255, so every nonzero byte maps into 1..255
 * and comes back. The tests pin the exact arithmetic and the round trip for all byte values,
 * multibyte paths and very long texts. They also check that the event pump gets one pass per
 * character processed.
 */
#include "filelist/scramble.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "platform/fakes/fake_services.h"

namespace qv {
namespace {

// Builds the 255 characters with codes 1 through 255, one of each, in ascending order.
std::string AllByteValuesFrom1() {
  std::string text;
  for (int code = 1; code <= 255; ++code) text += static_cast<char>(code);
  return text;
}

TEST(ScrambleText, ShiftsEachByteByTheKeyLetterAndWrapsPast255) {
  FakeEventPump events;
  // 'b' is 98, 'r' 114: 255 + 98 wraps to 98 (minus 255, not 256); 1 + 114 = 115.
  const std::string scrambled = ScrambleText("\xFF\x01", kSampleRecordKey, events);
  // Then "brimfold" on nine 'A's (65): 65+98=163, 65+114=179, and so on to 'd' (100) for 165, with
  // the ninth back at 163.
  EXPECT_EQ(ToCodePoints(scrambled), (std::u32string{98, 115}));
  // The key restarts after its eighth letter: the ninth byte is shifted by 'b' again.
  EXPECT_EQ(ToCodePoints(ScrambleText("AAAAAAAAA", "brimfold", events)),
            (std::u32string{163, 179, 170, 174, 167, 176, 173, 165, 163}));
}

TEST(ScrambleText, EveryByteValueFrom1To255ComesBack) {
  FakeEventPump events;
  const std::string plain = AllByteValuesFrom1();
  const std::string scrambled = ScrambleText(plain, kSampleRecordKey, events);
  const std::u32string codes = ToCodePoints(scrambled);
  EXPECT_EQ(codes.size(), plain.size());
  // Wrapping by 255 makes a sum of 256 become 1, not 0, so no scrambled character is zero.
  EXPECT_EQ(codes.find(U'\0'), std::u32string::npos);
  EXPECT_EQ(UnscrambleText(scrambled, kSampleRecordKey, events), plain);
}

TEST(ScrambleText, UnicodePathsComeBackByTheirBytes) {
  FakeEventPump events;
  const std::string path = "/home/zoë/Samples/Überblick – 東京.pdf";
  // Each UTF-8 byte of the accented and CJK letters is shifted on its own, so the path comes back
  // byte for byte.
  EXPECT_EQ(UnscrambleText(ScrambleText(path, kSampleRecordKey, events), kSampleRecordKey, events),
            path);
}

TEST(ScrambleText, EmptyTextStaysEmpty) {
  FakeEventPump events;
  EXPECT_EQ(ScrambleText("", kSampleRecordKey, events), "");
  EXPECT_EQ(UnscrambleText("", kSampleRecordKey, events), "");
  // Empty input gives the event pump no passes in either direction.
  EXPECT_EQ(events.passes, 0);
}

TEST(ScrambleText, TextsLongerThan32767CharactersComeBackToo) {
  FakeEventPump events;
  std::string plain;
  while (plain.size() < 40000) plain += "C:\\Program Files\\Quillvane\\Samples\\guide.pdf|";
  // The loop stops once the text reaches at least 40000 characters, well past 32767.
  const std::string scrambled = ScrambleText(plain, kSampleRecordKey, events);
  EXPECT_EQ(UnscrambleText(scrambled, kSampleRecordKey, events), plain);
  // The window gets its events after every character, both ways.
  EXPECT_EQ(events.passes, static_cast<int>(2 * plain.size()));
}

TEST(UnscrambleText, CharactersAbove255CountAsQuestionMarks) {
  // The literal is one character, code point 256, so exactly one byte comes back.
  FakeEventPump events;
  // '?' is 63; 63 - 98 + 255 = 220.
  EXPECT_EQ(UnscrambleText("\u0100", "b", events), "\xDC");
}

}  // namespace
}  // namespace qv
