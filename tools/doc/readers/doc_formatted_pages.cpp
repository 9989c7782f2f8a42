#include "doc_formatted_pages.h"

#include <algorithm>

namespace doc {
namespace {

constexpr std::size_t kPageSize = 512;

enum class Kind { kCharacter, kParagraph };

// The properties of entry i of a page: a one-byte-counted sprm list for
// characters; a word-counted style and sprm list for paragraphs.
FormattedRun Properties(const ByteView& page, std::size_t count, std::size_t i, Kind kind) {
  FormattedRun run;
  std::size_t entry_size = kind == Kind::kCharacter ? 1 : 13;
  std::size_t at = 2 * std::size_t{page.U8(4 * (count + 1) + i * entry_size)};
  if (at == 0) return run;  // no properties beyond the defaults
  if (kind == Kind::kCharacter) {
    run.sprms = page.Sub(at + 1, page.U8(at));
    return run;
  }
  std::size_t size = 2 * std::size_t{page.U8(at)};
  ++at;
  if (size == 0) {
    size = 2 * std::size_t{page.U8(at)};
    ++at;
  } else {
    --size;  // a nonzero count includes its own byte
  }
  if (size < 2) return run;
  run.style = page.U16(at);
  run.sprms = page.Sub(at + 2, size - 2);
  return run;
}

std::vector<FormattedRun> ReadRuns(const ByteView& bins, const ByteView& stream, Kind kind) {
  std::vector<FormattedRun> runs;
  if (bins.size() < 4) return runs;
  std::size_t pages = (bins.size() - 4) / 8;
  std::size_t page_limit = stream.size() / kPageSize;
  for (std::size_t p = 0; p < pages; ++p) {
    std::uint32_t number = bins.U32(4 * (pages + 1) + 4 * p) & 0x3FFFFF;
    if (number >= page_limit) throw DamagedData("a formatting page lies outside the text stream");
    ByteView page = stream.Sub(number * kPageSize, kPageSize);
    std::size_t count = page.U8(kPageSize - 1);
    std::size_t entry_size = kind == Kind::kCharacter ? 1 : 13;
    if (4 * (count + 1) + count * entry_size > kPageSize - 1)
      throw DamagedData("a formatting page holds more entries than fit");
    for (std::size_t i = 0; i < count; ++i) {
      FormattedRun run = Properties(page, count, i, kind);
      run.start = page.U32(4 * i);
      run.end = page.U32(4 * (i + 1));
      if (run.end <= run.start) continue;
      // Pages come in text order; a run reaching back over its predecessor is dropped.
      if (!runs.empty() && run.start < runs.back().end) continue;
      runs.push_back(run);
    }
  }
  return runs;
}

}  // namespace

std::vector<FormattedRun> ReadCharacterRuns(const ByteView& bins, const ByteView& stream) {
  return ReadRuns(bins, stream, Kind::kCharacter);
}

std::vector<FormattedRun> ReadParagraphRuns(const ByteView& bins, const ByteView& stream) {
  return ReadRuns(bins, stream, Kind::kParagraph);
}

const FormattedRun* RunAt(const std::vector<FormattedRun>& runs, std::uint32_t offset) {
  auto it = std::upper_bound(
      runs.begin(), runs.end(), offset,
      [](std::uint32_t value, const FormattedRun& run) { return value < run.start; });
  if (it == runs.begin()) return nullptr;
  --it;
  return offset < it->end ? &*it : nullptr;
}

}  // namespace doc
