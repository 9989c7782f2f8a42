/*
 * Assembles binary word-processor files for tests: MakeWordFile turns a WordFileParts into a
 * WordDocument stream, plus a 1Table stream for versions from 0xC0 up, and packs them with any
 * other streams into a compound file. MakeWordStreams lays out the piece text, derives character
 * and paragraph runs, packs them into 512-byte formatted pages and records every table's offset
 * and size in the header at the front of the WordDocument stream. MakeCompoundFile puts small
 * streams in a shared mini stream and large ones in sector chains, then writes the allocation
 * table, directory and file header. The remaining helpers build byte blocks that tests place into
 * tables or extra streams; all integers are little-endian through U16 and U32.
 */
#include "word_file_maker.h"

#include <algorithm>
#include <stdexcept>

namespace doc_test {
namespace {

// Regular sectors are 512 bytes, mini sectors 64, and streams under 4096 bytes go into the mini
// stream.
constexpr std::uint32_t kSector = 512, kMiniSector = 64, kMiniCutoff = 4096;
// Allocation table values for the end of a chain, an unused sector and a sector that holds the
// table itself.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kTableSector = 0xFFFFFFFD;
constexpr std::size_t kFibSpace = 1024;  // the FIB and the zeros after it
// Formatted pages are aligned to 512 bytes within the stream, so a page's number is its offset
// divided by 512.
constexpr std::size_t kPage = 512;

// Overwrites four little-endian bytes in place; at + 4 must lie within the string.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Rounds the size up to a multiple, e.g. 1030 with 512 becomes 1536; an exact multiple stays as it
// is.
void Pad(std::string& bytes, std::size_t multiple, char fill = '\0') {
  bytes.resize((bytes.size() + multiple - 1) / multiple * multiple, fill);
}

// Each code unit becomes two little-endian bytes; no terminator is added.
std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) bytes += U16(c);
  return bytes;
}

// Each byte becomes one code unit unchanged; callers pass ASCII stream and style names.
std::string Utf16(const std::string& ascii) {
  return Utf16(std::u16string(ascii.begin(), ascii.end()));
}

// The Windows-1252 byte of a character, or -1.
int Windows1252(char16_t c) {
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point; anything else is looked up,
  // e.g. 0x2026 at index 5 gives 0x85, and a character not listed gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return 0x80 + i;
  }
  return -1;
}

// A run of the formatted pages: text bytes [start, end) and its properties.
struct Run {
  // Offsets in the WordDocument stream rather than character positions, since the callers pass
  // fc() values.
  std::uint32_t start, end;
  std::string properties;  // a chpx's sprms, or a papx's style and sprms
};

// Packs runs into formatted disk pages appended to stream; returns the bin
// table (first offsets of the pages, the end, then the page numbers).
std::string FormattedPages(const std::vector<Run>& runs, bool paragraphs, std::string& stream) {
  // The first page starts on a 512-byte boundary, so the page numbers taken below are exact.
  Pad(stream, kPage);
  std::vector<std::uint32_t> firsts, numbers;
  // Character pages have a one-byte entry per run; paragraph entries take 13 bytes, of which only
  // the first, the halved offset, is set.
  std::size_t entry_size = paragraphs ? 13 : 1;
  std::size_t i = 0;
  while (i < runs.size()) {
    std::string page(kPage, '\0');
    // Property blobs are placed from the end of the page downwards; the last byte is kept for the
    // run count.
    std::size_t count = 0, data_start = kPage - 1;
    std::vector<std::pair<std::size_t, std::size_t>> placed;  // run index, offset
    while (i + count < runs.size()) {
      const Run& run = runs[i + count];
      if (count > 0 && run.start != runs[i + count - 1].end) break;  // pages hold contiguous runs
      std::string blob;
      if (paragraphs) {
        std::size_t length = run.properties.size();
        // A paragraph blob starts with its length in 16-bit words: an odd length takes one byte of
        // (length + 1) / 2, an even one a zero byte then length / 2, e.g. 6 bytes of properties
        // give 00 03.
        blob = length % 2 ? std::string(1, static_cast<char>((length + 1) / 2))
                          : std::string(1, '\0') + static_cast<char>(length / 2);
        blob += run.properties;
      } else if (!run.properties.empty()) {
        // A character blob is a length byte and the sprms; a run with no properties stores nothing
        // and keeps offset 0.
        blob = std::string(1, static_cast<char>(run.properties.size())) + run.properties;
      }
      // The blob goes just below the previous one, rounded down to an even offset because only
      // offset / 2 is recorded.
      std::size_t offset = blob.empty() ? 0 : (data_start - blob.size()) & ~std::size_t{1};
      // Header size if this run is added: count + 2 four-byte positions (the starts and the end)
      // and count + 1 entries, e.g. 9 bytes for the first character run.
      std::size_t header = 4 * (count + 2) + entry_size * (count + 1);
      // When the blob would overlap that header, the page is closed and the run opens the next
      // page.
      if (!blob.empty() && offset < header) break;
      if (!blob.empty()) {
        page.replace(offset, blob.size(), blob);
        data_start = offset;
      }
      placed.emplace_back(i + count, offset);
      ++count;
    }
    // A run whose properties do not fit an empty page would never advance i, so it throws instead.
    if (count == 0) throw std::runtime_error("a run's properties do not fit a page");
    for (std::size_t k = 0; k < count; ++k) {
      Put32(page, 4 * k, runs[i + k].start);
      page[4 * (count + 1) + entry_size * k] = static_cast<char>(placed[k].second / 2);
    }
    // The end of the last run closes the list of positions, just before the entries.
    Put32(page, 4 * count, runs[i + count - 1].end);
    page[kPage - 1] = static_cast<char>(count);
    firsts.push_back(runs[i].start);
    numbers.push_back(static_cast<std::uint32_t>(stream.size() / kPage));
    stream += page;
    i += count;
  }
  // The bin table holds each page's first offset, the end of the last run, then the page numbers;
  // e.g. pages starting at 1024 and 1100, ending at 1200, on pages 4 and 5 give 1024, 1100, 1200,
  // 4, 5.
  std::string bins;
  for (std::uint32_t first : firsts) bins += U32(first);
  // With no runs the table is a single 0.
  bins += U32(runs.empty() ? 0 : runs.back().end);
  for (std::uint32_t number : numbers) bins += U32(number);
  return bins;
}

// Versions below 0xC0 get one stream: the header's identifier and version, the encryption flag,
// the text start at 1024, the text end and the character count, then one byte per character.
std::string Word6Stream(const WordFileParts& file_parts) {
  std::string stream(kFibSpace, '\0');
  stream.replace(0, 4, U16(0xA5DC) + U16(file_parts.version));
  stream.replace(0x0A, 2, U16(file_parts.encrypted ? 0x0100 : 0));
  stream.replace(0x18, 4, U32(kFibSpace));
  // Characters without a Windows-1252 byte become 0, since max(0, -1) is 0, so the byte count
  // still equals the character count.
  for (char16_t c : file_parts.text) stream += static_cast<char>(std::max(0, Windows1252(c)));
  // Written after the text so it holds the end offset, e.g. 1024 + 10 characters gives 1034.
  stream.replace(0x1C, 4, U32(static_cast<std::uint32_t>(stream.size())));
  stream.replace(0x34, 4, U32(static_cast<std::uint32_t>(file_parts.text.size())));
  return stream;
}

}  // namespace

// Low byte first; bits above 16 are dropped.
std::string U16(std::uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

std::string U32(std::uint32_t value) {
  return U16(value & 0xFFFF) + U16(value >> 16);
}

// Codes whose top three bits are 6 carry a sized operand: 0xD608 gets a two-byte size of the
// operand length plus one, all others one size byte, e.g. 0xC000 with three operand bytes gives 00
// C0 03 and the operand; other codes take the operand as given.
std::string Sprm(std::uint16_t code, const std::string& operand) {
  if (code >> 13 != 6) return U16(code) + operand;
  if (code == 0xD608)
    return U16(code) + U16(static_cast<std::uint32_t>(operand.size() + 1)) + operand;
  return U16(code) + static_cast<char>(operand.size()) + operand;
}

// Both helpers go through Sprm, so a code with the sized form still gets its size prefix.
std::string Sprm8(std::uint16_t code, std::uint8_t value) {
  return Sprm(code, std::string(1, static_cast<char>(value)));
}

std::string Sprm16(std::uint16_t code, std::uint16_t value) {
  return Sprm(code, U16(value));
}

MadeCompoundFile MakeCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
  // The small streams share the mini stream; each chain is a run of sectors.
  std::string mini_stream, mini_table;
  // Start mini sector of each small stream; large and empty streams keep kEndOfChain.
  std::vector<std::uint32_t> starts(streams.size(), kEndOfChain);
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string& bytes = streams[i].second;
    // Empty streams take no space, and streams of 4096 bytes or more get regular sectors below.
    if (bytes.empty() || bytes.size() >= kMiniCutoff) continue;
    // Each small stream starts on a fresh mini sector because the mini stream is padded after each
    // one; e.g. streams of 100 and 10 bytes take mini sectors 0 to 1 and 2.
    std::uint32_t first = static_cast<std::uint32_t>(mini_stream.size() / kMiniSector);
    std::uint32_t count =
        static_cast<std::uint32_t>((bytes.size() + kMiniSector - 1) / kMiniSector);
    for (std::uint32_t k = 0; k < count; ++k)
      mini_table += U32(k + 1 < count ? first + k + 1 : kEndOfChain);
    starts[i] = first;
    mini_stream += bytes;
    Pad(mini_stream, kMiniSector);
  }
  // The mini table is filled to a whole sector with 0xFF bytes, which read as kFree entries.
  Pad(mini_table, kSector, '\xFF');

  // The regular chains: directory, mini table, mini stream, large streams.
  std::size_t entries = (streams.size() + 1 + 3) / 4 * 4;
  // Chain 0 is the directory, 1 the mini table and 2 the mini stream; large streams follow from
  // index 3.
  std::vector<std::string> chains{std::string(entries * 128, '\0'), mini_table, mini_stream};
  std::vector<std::size_t> stream_chain(streams.size(), 0);
  for (std::size_t i = 0; i < streams.size(); ++i) {
    if (streams[i].second.size() < kMiniCutoff) continue;
    stream_chain[i] = chains.size();
    chains.push_back(streams[i].second);
  }
  std::size_t data_sectors = 0;
  for (const std::string& chain : chains) data_sectors += (chain.size() + kSector - 1) / kSector;
  // A table sector holds 128 entries; dividing by 127 always leaves room for the entries of the
  // table's own sectors, e.g. 200 data sectors need 2 table sectors.
  std::size_t table_sectors = (data_sectors + 126) / 127;
  // The header lists at most 109 table sectors, so anything needing more is refused.
  if (table_sectors > 109) throw std::runtime_error("too large for a compound file without DIFAT");
  std::vector<std::uint32_t> table(table_sectors * 128, kFree);
  for (std::size_t s = 0; s < table_sectors; ++s) table[s] = kTableSector;
  std::vector<std::uint32_t> chain_start;
  // Table sectors come first, so data chains start right after them in sector order.
  std::uint32_t next = static_cast<std::uint32_t>(table_sectors);
  for (const std::string& chain : chains) {
    std::uint32_t count = static_cast<std::uint32_t>((chain.size() + kSector - 1) / kSector);
    // An empty chain, such as a mini stream with no small streams, starts at kEndOfChain.
    chain_start.push_back(count ? next : kEndOfChain);
    for (std::uint32_t k = 0; k < count; ++k)
      table[next + k] = k + 1 < count ? next + k + 1 : kEndOfChain;
    next += count;
  }

  MadeCompoundFile made;
  std::string& directory = chains[0];
  // Fills one 128-byte entry: UTF-16 name, its byte length with the terminator, type, colour, no
  // left sibling, the right sibling, the child, start sector and size.
  auto entry = [&](std::size_t index, const std::string& name, int type, std::uint32_t right,
                   std::uint32_t child, std::uint32_t start, std::uint32_t size) {
    std::string raw(128, '\0');
    std::string utf16 = Utf16(name);
    raw.replace(0, utf16.size(), utf16);
    raw.replace(0x40, 2, U16(static_cast<std::uint32_t>(utf16.size() + 2)));
    raw[0x42] = static_cast<char>(type);
    raw[0x43] = 1;  // black
    raw.replace(0x44, 12, U32(kFree) + U32(right) + U32(child));
    raw.replace(0x74, 8, U32(start) + U32(size));
    directory.replace(index * 128, 128, raw);
  };
  // The root, type 5, holds the mini stream's start and size and points at entry 1 as its child.
  entry(0, "Root Entry", 5, kFree, streams.empty() ? kFree : 1, chain_start[2],
        static_cast<std::uint32_t>(mini_stream.size()));
  for (std::size_t i = 0; i < streams.size(); ++i) {
    bool large = streams[i].second.size() >= kMiniCutoff;
    std::uint32_t start = large ? chain_start[stream_chain[i]] : starts[i];
    // Stream entries, type 2, are linked as right siblings, entry i + 1 pointing to i + 2, so the
    // root's child reaches all of them.
    entry(i + 1, streams[i].first, 2,
          i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree, kFree, start,
          static_cast<std::uint32_t>(streams[i].second.size()));
    // Only large streams report a first sector, since small ones live in mini sectors.
    if (large) made.first_sector[streams[i].first] = start;
    // A byte offset in the finished file, where the header takes sector 0's place, e.g. with one
    // table sector entry 1 sits at 2 * 512 + 128 = 1152.
    made.entry_offset[streams[i].first] = (chain_start[0] + 1) * kSector + (i + 1) * 128;
  }
  // Unused slots get type 0 and no links.
  for (std::size_t i = streams.size() + 1; i < entries; ++i)
    entry(i, "", 0, kFree, kFree, kFree, 0);

  std::string header(kSector, '\0');
  header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  // Among these fields, the shifts 9 and 6 give the sector sizes 512 and 64.
  header.replace(0x18, 10, U16(0x3E) + U16(3) + U16(0xFFFE) + U16(9) + U16(6));
  header.replace(0x2C, 8, U32(static_cast<std::uint32_t>(table_sectors)) + U32(chain_start[0]));
  // After the cutoff and the mini table's start and sector count comes an empty list of further
  // table sectors, which the 109 limit makes unneeded.
  header.replace(0x38, 20,
                 U32(kMiniCutoff) + U32(chain_start[1]) +
                     U32(static_cast<std::uint32_t>(mini_table.size() / kSector)) +
                     U32(kEndOfChain) + U32(0));
  // The header lists table sectors 0 to n - 1 and fills the rest with kFree.
  for (std::size_t k = 0; k < 109; ++k)
    header.replace(0x4C + 4 * k, 4, U32(k < table_sectors ? static_cast<std::uint32_t>(k) : kFree));
  made.bytes = header;
  for (std::uint32_t value : table) made.bytes += U32(value);
  for (std::string& chain : chains) {
    // Each chain is padded to whole sectors, so the chain starts counted above match their place
    // in the file.
    Pad(chain, kSector);
    made.bytes += chain;
  }
  made.table_offset = kSector;
  return made;
}

// An 8-byte header of the version and instance field, the type and the body length, then the body;
// containers nest by taking other records as body.
std::string ArtRecord(std::uint16_t version_and_instance, std::uint16_t type,
                      const std::string& body) {
  return U16(version_and_instance) + U16(type) + U32(static_cast<std::uint32_t>(body.size())) +
         body;
}

std::string ArtShape(std::uint32_t id,
                     const std::vector<std::pair<std::uint16_t, std::uint32_t>>& properties,
                     const std::u16string& description) {
  // Each property takes six bytes, a two-byte id and a four-byte value; a description adds an
  // entry whose value is the byte length of the UTF-16 text placed after the whole table, and the
  // count includes it.
  std::string table, complex;
  std::size_t count = properties.size();
  for (const auto& [property, value] : properties) table += U16(property) + U32(value);
  if (!description.empty()) {
    complex = Utf16(description) + U16(0);
    table += U16(0x8381) + U32(static_cast<std::uint32_t>(complex.size()));
    ++count;
  }
  std::string shape = ArtRecord(0x04B2, 0xF00A, U32(id) + U32(0x0A00));  // a picture frame
  // The property count sits above the four version bits, e.g. two properties give 0x0023.
  shape += ArtRecord(static_cast<std::uint16_t>(0x0003 | count << 4), 0xF00B, table + complex);
  return ArtRecord(0x000F, 0xF004, shape);
}

std::string ArtStoreEntry(const std::string& image) {
  // A picture starting with FF D8 takes the JPEG values; anything else takes the other set.
  bool jpeg = image.compare(0, 2, "\xFF\xD8") == 0;
  std::string blip = ArtRecord(jpeg ? 0x46A0 : 0x6E00, jpeg ? 0xF01D : 0xF01E,
                               std::string(16, '\x11') + '\xFF' + image);
  std::string header = std::string(1, jpeg ? 5 : 6) + std::string(1, jpeg ? 5 : 6) +
                       std::string(16, '\x11') + U16(0xFF) +
                       U32(static_cast<std::uint32_t>(blip.size())) + U32(1) + U32(0) +
                       std::string(4, '\0');
  return ArtRecord(static_cast<std::uint16_t>(0x0002 | (jpeg ? 5 : 6) << 4), 0xF007, header + blip);
}

// Returns the group record with the store entries, a single zero byte, then the drawing record
// with the shapes; the store entry count goes in the instance bits.
std::string ArtDrawings(const std::vector<std::string>& store_entries,
                        const std::vector<std::string>& shapes) {
  std::string store;
  for (const std::string& entry : store_entries) store += entry;
  std::string group = ArtRecord(
      0x000F, 0xF000,
      ArtRecord(static_cast<std::uint16_t>(0x000F | store_entries.size() << 4), 0xF001, store));
  std::string shape_group;
  for (const std::string& shape : shapes) shape_group += shape;
  std::string drawing = ArtRecord(0x000F, 0xF002, ArtRecord(0x000F, 0xF003, shape_group));
  return group + '\0' + drawing;
}

// Puts a 68-byte header before an ArtShape and an optional store entry; the first four bytes give
// the total length, 68 plus the art, and width and height at byte 28 must fit 16 bits.
std::string InlinePictureData(const std::string& image, const std::u16string& description,
                              int width_twips, int height_twips, bool horizontal_rule) {
  std::vector<std::pair<std::uint16_t, std::uint32_t>> properties;
  // This property is set only when a picture is given, which also adds the store entry.
  if (!image.empty()) properties.emplace_back(0x4104, 1);
  if (horizontal_rule) properties.emplace_back(0x03BF, 0x08000800);
  std::string art = ArtShape(1025, properties, description);
  if (!image.empty()) art += ArtStoreEntry(image);
  std::string header(68, '\0');
  header.replace(0, 8, U32(static_cast<std::uint32_t>(68 + art.size())) + U16(68) + U16(0x64));
  header.replace(28, 8,
                 U16(static_cast<std::uint32_t>(width_twips)) +
                     U16(static_cast<std::uint32_t>(height_twips)) + U16(1000) + U16(1000));
  return header + art;
}

std::string SummaryInformationStream(const std::map<std::uint32_t, std::string>& strings) {
  std::string values, index;
  // Offsets count from the section start: 8 bytes of size and count plus 8 per index entry, e.g.
  // two strings put the first value at 8 + 24 = 32.
  std::uint32_t offset = 8 + 8 * static_cast<std::uint32_t>(strings.size() + 1);
  auto add = [&](std::uint32_t id, const std::string& value) {
    index += U32(id) + U32(offset + static_cast<std::uint32_t>(values.size()));
    values += value;
    Pad(values, 4);
  };
  // Property 1 always comes first and holds the 1252 code page; each string follows as type 0x1E
  // with a length that includes its terminator.
  add(1, U32(0x0002) + U16(1252) + U16(0));
  for (const auto& [id, text] : strings)
    add(id, U32(0x001E) + U32(static_cast<std::uint32_t>(text.size() + 1)) + text + '\0');
  // The section size is the last offset, since offset already counts the size, count and index.
  std::string set = U32(offset + static_cast<std::uint32_t>(values.size())) +
                    U32(static_cast<std::uint32_t>(strings.size() + 1)) + index + values;
  static const unsigned char kFormat[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                            0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
  // The section starts at 48: a 28-byte header plus one 20-byte entry of format bytes and offset.
  return U16(0xFFFE) + U16(0) + U32(0x00020005) + std::string(16, '\0') + U32(1) +
         std::string(reinterpret_cast<const char*>(kFormat), 16) + U32(48) + set;
}

std::string StyleSheet(const std::vector<StyleEntry>& extra) {
  // Two built-in styles come first, so an extra style sits at its position in extra plus two.
  std::vector<StyleEntry> styles{{"Normal", 0, 1, 0xFFF, "", ""},
                                 {"Default Paragraph Font", 65, 2, 0xFFF, "", ""}};
  styles.insert(styles.end(), extra.begin(), extra.end());
  std::string sheet = U16(18) + U16(static_cast<std::uint32_t>(styles.size())) + U16(10) + U16(1) +
                      U16(0x5B) + U16(15) + U16(0) + U16(0) + U16(0) + U16(0);
  for (std::size_t i = 0; i < styles.size(); ++i) {
    const StyleEntry& style = styles[i];
    bool paragraph = style.kind == 1;
    // The kind is in the low four bits with the base style above; the next field's low bits give
    // the number of property groups, 2 for paragraph styles and 1 otherwise.
    std::string entry = U16(style.identifier & 0x0FFF) + U16(style.kind | style.base << 4) +
                        U16((paragraph ? 2 : 1) | 0xFFF0) + U16(0) + U16(0);
    std::u16string name(style.name.begin(), style.name.end());
    entry += U16(static_cast<std::uint32_t>(name.size())) + Utf16(name) + U16(0);
    // Each group is a length and its bytes, padded to an even size.
    auto upx = [&](const std::string& bytes) {
      entry += U16(static_cast<std::uint32_t>(bytes.size())) + bytes;
      Pad(entry, 2);
    };
    // A paragraph style's group starts with the style's own index.
    if (paragraph) upx(U16(static_cast<std::uint32_t>(i)) + style.paragraph_sprms);
    upx(style.character_sprms);
    sheet += U16(static_cast<std::uint32_t>(entry.size())) + entry;
  }
  return sheet;
}

// Returns the list definitions and the override table; every entry gets an override, but a
// definition is written only for the first entry with a given id, and the count at the front
// counts those.
std::pair<std::string, std::string> ListTables(const std::vector<ListEntry>& lists) {
  std::string list_table, levels;
  std::string overrides = U32(static_cast<std::uint32_t>(lists.size())), override_data;
  std::vector<std::uint32_t> written;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const ListEntry& list = lists[i];
    // Id 0 means position plus one, e.g. the third entry gets 3.
    std::uint32_t id = list.id ? list.id : static_cast<std::uint32_t>(i + 1);
    overrides += U32(id) + U32(0) + U32(0) +
                 std::string(1, static_cast<char>(list.start_overrides.size())) +
                 std::string(3, '\0');
    // Each entry's override data starts with kFree, then one start number and level pair per
    // override, the level combined with 0x10.
    override_data += U32(kFree);
    for (const auto& [level, start] : list.start_overrides)
      override_data +=
          U32(static_cast<std::uint32_t>(start)) + U32(static_cast<std::uint32_t>(level) | 0x10);
    // Entries with the id of an earlier one share its definition.
    if (std::find(written.begin(), written.end(), id) != written.end()) continue;
    written.push_back(id);
    // A one-level list writes one level record and sets the simple flag; others always write nine,
    // with missing levels given format 0 and start 1.
    bool simple = list.levels.size() == 1;
    list_table += U32(id) + U32(id);
    for (int k = 0; k < 9; ++k) list_table += U16(0x0FFF);
    list_table += std::string(1, simple ? 1 : 0) + '\0';
    for (std::size_t level = 0; level < (simple ? 1u : 9u); ++level) {
      auto [nfc, start] =
          level < list.levels.size() ? list.levels[level] : std::pair<std::uint8_t, int>{0, 1};
      std::string fixed = U32(static_cast<std::uint32_t>(start)) + static_cast<char>(nfc) + '\0' +
                          '\x01' + std::string(8, '\0') + '\0' + U32(0) + U32(0) +
                          std::string(4, '\0');
      // Format 23 takes a bullet; otherwise the text is the level's own index as a character
      // followed by a dot, e.g. level 2 gives U+0002 and ".".
      std::u16string text = nfc == 23 ? std::u16string(1, u'\u2022')
                                      : std::u16string{static_cast<char16_t>(level), u'.'};
      levels += fixed + U16(static_cast<std::uint32_t>(text.size())) + Utf16(text);
    }
  }
  return {U16(static_cast<std::uint32_t>(written.size())) + list_table + levels,
          overrides + override_data};
}

std::pair<std::string, std::string> MakeWordStreams(const WordFileParts& file_parts) {
  // Versions below 0xC0 get the single-stream layout and no table stream.
  if (file_parts.version < 0xC0) return {Word6Stream(file_parts), std::string()};
  std::uint32_t length = static_cast<std::uint32_t>(file_parts.text.size());
  // Piece starts plus the text length give the bounds, e.g. starts 0 and 5 with 12 characters give
  // pieces [0, 5) and [5, 12).
  std::vector<std::uint32_t> bounds = file_parts.piece_starts;
  bounds.push_back(length);
  std::size_t piece_count = bounds.size() - 1;

  // The pieces' text, in stream order.
  std::string stream(kFibSpace, '\0');
  std::vector<std::uint32_t> offsets(piece_count);
  std::vector<bool> eight_bit(piece_count);
  std::vector<std::size_t> order(piece_count);
  // With pieces_reversed the last piece is written first in the stream, while the piece table
  // below keeps text order.
  for (std::size_t i = 0; i < piece_count; ++i)
    order[i] = file_parts.pieces_reversed ? piece_count - 1 - i : i;
  for (std::size_t p : order) {
    std::u16string text = file_parts.text.substr(bounds[p], bounds[p + 1] - bounds[p]);
    // A piece is stored at one byte per character only when utf16 is off and every character has a
    // Windows-1252 byte; otherwise two bytes each, starting at an even offset.
    eight_bit[p] = !file_parts.utf16 && std::all_of(text.begin(), text.end(),
                                                    [](char16_t c) { return Windows1252(c) >= 0; });
    if (!eight_bit[p]) Pad(stream, 2);
    offsets[p] = static_cast<std::uint32_t>(stream.size());
    for (char16_t c : text)
      stream += eight_bit[p] ? std::string(1, static_cast<char>(Windows1252(c))) : U16(c);
  }
  // Stream offset of a text position, e.g. position 7 of a piece from 5 stored at 1024 gives 1026
  // at one byte per character, 1028 at two.
  auto fc = [&](std::size_t piece, std::uint32_t position) {
    return offsets[piece] + (position - bounds[piece]) * (eight_bit[piece] ? 1 : 2);
  };

  // Character runs: constant sprms between span edges, within each piece.
  std::vector<Run> character_runs, paragraph_runs;
  for (std::size_t p : order) {
    // Span edges inside the piece cut it into runs, so no run crosses a piece border.
    std::vector<std::uint32_t> edges{bounds[p], bounds[p + 1]};
    for (const WordFileParts::Span& span : file_parts.characters) {
      for (std::uint32_t edge : {span.start, span.end})
        if (edge > bounds[p] && edge < bounds[p + 1]) edges.push_back(edge);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
      std::string sprms;
      for (const WordFileParts::Span& span : file_parts.characters)
        if (span.start <= edges[e] && edges[e] < span.end) sprms += span.sprms;
      character_runs.push_back({fc(p, edges[e]), fc(p, edges[e + 1]), sprms});
    }
    // Paragraph runs end after each mark; each holds its mark's properties.
    std::uint32_t start = bounds[p];
    for (std::uint32_t at = bounds[p]; at < bounds[p + 1]; ++at) {
      char16_t c = file_parts.text[at];
      // A run ends after each paragraph or cell mark and at the piece's end, so a paragraph
      // crossing pieces is split; properties stay at style 0 unless a format names that mark.
      if (c != u'\r' && c != u'\a' && at + 1 != bounds[p + 1]) continue;
      std::string properties = U16(0);
      for (const WordFileParts::ParagraphFormat& format : file_parts.paragraphs)
        if (format.mark == at) properties = U16(format.style) + format.sprms;
      paragraph_runs.push_back({fc(p, start), fc(p, at + 1), properties});
      start = at + 1;
    }
  }

  std::map<std::size_t, std::string> tables = file_parts.tables;
  // Character pages, then paragraph pages, are appended after all the text, and the stream size
  // recorded in the header includes them.
  tables[12] = FormattedPages(character_runs, false, stream);
  tables[13] = FormattedPages(paragraph_runs, true, stream);
  std::string clx;
  for (const std::string& list : file_parts.property_lists)
    clx += '\x01' + U16(static_cast<std::uint32_t>(list.size())) + list;
  std::string pieces;
  for (std::uint32_t bound : bounds) pieces += U32(bound);
  for (std::size_t p = 0; p < piece_count; ++p) {
    // A one-byte piece stores its offset doubled with bit 30 set, e.g. 1024 becomes 0x40000800.
    std::uint32_t place = eight_bit[p] ? (offsets[p] * 2) | 0x40000000u : offsets[p];
    std::uint16_t modifier =
        p < file_parts.piece_modifiers.size() ? file_parts.piece_modifiers[p] : 0;
    pieces += U16(0) + U32(place) + U16(modifier);
  }
  clx += '\x02' + U32(static_cast<std::uint32_t>(pieces.size())) + pieces;
  tables[33] = clx;

  std::string table_stream;
  // 93 offset and size pairs of 8 bytes; tables go into the table stream in ascending index order,
  // and unused pairs stay zero.
  std::string pairs(93 * 8, '\0');
  for (const auto& [index, bytes] : tables) {
    pairs.replace(8 * index, 8,
                  U32(static_cast<std::uint32_t>(table_stream.size())) +
                      U32(static_cast<std::uint32_t>(bytes.size())));
    table_stream += bytes;
  }
  std::uint32_t story[8];
  std::copy(std::begin(file_parts.story_lengths), std::end(file_parts.story_lengths), story);
  // When no story lengths are given the whole text counts as the first story.
  if (std::all_of(story, story + 8, [](std::uint32_t n) { return n == 0; })) story[0] = length;
  // The flags word gets 0x0004 for reversed pieces and 0x0100 for encryption.
  std::string fib = U16(0xA5EC) + U16(file_parts.version) + U16(0) + U16(0x0409) + U16(0) +
                    U16(0x1200 | (file_parts.pieces_reversed ? 0x0004 : 0) |
                        (file_parts.encrypted ? 0x0100 : 0)) +
                    std::string(20, '\0');
  // Each count comes before its block: 14 16-bit fields fill the 28 zero bytes, and 22 32-bit
  // fields are the stream size, two zeros, eight story lengths and eleven zeros; the whole header
  // is 900 bytes, within the 1024 reserved.
  fib += U16(14) + std::string(28, '\0') + U16(22) +
         U32(static_cast<std::uint32_t>(stream.size())) + U32(0) + U32(0);
  for (std::uint32_t n : story) fib += U32(n);
  fib += std::string(4 * 11, '\0') + U16(93) + pairs + U16(0);
  stream.replace(0, fib.size(), fib);
  return {stream, table_stream};
}

std::string MakeWordFile(const WordFileParts& file_parts) {
  auto [word_document, table] = MakeWordStreams(file_parts);
  std::vector<std::pair<std::string, std::string>> streams{{"WordDocument", word_document}};
  // The table stream is empty, and so left out, only for the versions below 0xC0; other streams
  // follow in the given order.
  if (!table.empty()) streams.emplace_back("1Table", table);
  streams.insert(streams.end(), file_parts.other_streams.begin(), file_parts.other_streams.end());
  return MakeCompoundFile(streams).bytes;
}

}  // namespace doc_test
