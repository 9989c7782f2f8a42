/*
 * Reads an OLE property set stream. It checks the byte order mark and that there is a section,
 * then takes the first section from the offset at byte 44. The table of property ids and offsets
 * is read twice: first for the code page, then to decode the text properties and the creation
 * time. ByteView throws DamagedData on any read out of bounds, which ends the reading and keeps
 * the fields filled so far.
 */
#include "summary_information.h"

#include <cstdio>
#include <ctime>

#include "byte_view.h"
#include "code_page.h"
#include "legacy_text.h"

namespace doc {
namespace {

constexpr std::uint32_t kCodePage = 1, kTitle = 2, kSubject = 3, kAuthor = 4, kKeywords = 5,
                        kComments = 6, kCreated = 12;
// The property type tags this reader handles; other types are skipped.
constexpr std::uint32_t kShort = 0x02, kString = 0x1E, kWideString = 0x1F, kFileTime = 0x40;
// The code page of a property set whose 8-bit strings are UTF-16 after all.
constexpr int kUtf16CodePage = 1200;

std::string IsoTime(std::uint64_t file_time) {
  // 100-nanosecond steps since 1601; a zero or absurd time means "not known".
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
  // Times at or before 1970 are taken as unknown, as are those more than 2^40 seconds after it.
  if (file_time <= kUnixEpoch || file_time / 10'000'000 - kUnixEpoch / 10'000'000 > 1ull << 40)
    return {};
  std::time_t seconds = static_cast<std::time_t>((file_time - kUnixEpoch) / 10'000'000);
  std::tm utc{};
  // Years past 9999 are dropped so the year always has four digits.
  if (gmtime_r(&seconds, &utc) == nullptr || utc.tm_year + 1900 > 9999) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string Trimmed(std::string text) {
  // The text ends at the first NUL, then outer white space goes; text that is only white space
  // becomes empty.
  std::size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

SummaryInformation ReadSummaryInformation(std::string_view bytes) {
  SummaryInformation info;
  try {
    ByteView stream(bytes, "the summary information");
    if (stream.U16(0) != 0xFFFE || stream.U32(24) == 0) return info;
    // The first 8 bytes give the section's size, and the section is then cut to that size so every
    // later offset is checked against it.
    ByteView set = stream.Sub(stream.U32(44), 8);
    set = stream.Sub(stream.U32(44), set.U32(0));
    std::uint32_t count = set.U32(4);
    int code_page = kWindowsLatin1;
    CodePageDecoder decoder;
    // The code page comes first in practice, but may be anywhere.
    for (int pass = 0; pass < 2; ++pass) {
      // Stops at the stated count, or at the first table entry that lies past the section.
      for (std::uint32_t i = 0; i < count && set.Covers(8 + 8 * std::size_t{i}, 8); ++i) {
        std::uint32_t id = set.U32(8 + 8 * std::size_t{i});
        // Value offsets count from the start of the section.
        std::size_t at = set.U32(12 + 8 * std::size_t{i});
        std::uint32_t type = set.U32(at);
        if (pass == 0) {
          // The code page is taken on the first pass so that strings decode with it wherever it
          // stands in the table.
          if (id == kCodePage && type == kShort) code_page = set.U16(at + 4);
          continue;
        }
        std::string value;
        if (type == kString) {
          // An 8-bit string's length is in bytes; a wide string's length is in characters, hence
          // the doubling below.
          std::string_view bytes = set.Sub(at + 8, set.U32(at + 4)).bytes();
          value =
              code_page == kUtf16CodePage ? Utf16LeToUtf8(bytes) : decoder.Decode(bytes, code_page);
        } else if (type == kWideString) {
          value = Utf16LeToUtf8(set.Sub(at + 8, 2 * std::size_t{set.U32(at + 4)}).bytes());
        } else if (type == kFileTime && id == kCreated) {
          info.created = IsoTime(set.U64(at + 4));
          continue;
        }
        value = Trimmed(std::move(value));
        if (id == kTitle) info.title = value;
        if (id == kSubject) info.subject = value;
        if (id == kAuthor) info.author = value;
        if (id == kKeywords) info.keywords = value;
        if (id == kComments) info.comments = value;
      }
    }
  } catch (const DamagedData&) {
    // Keep what was read before the damage.
  }
  return info;
}

}  // namespace doc
