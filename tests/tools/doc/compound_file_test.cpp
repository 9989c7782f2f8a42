// The compound file under the .doc reader: streams found by name in the
// regular and the mini sectors, and every kind of damage refused with one
// line that names the file, never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include "doc_error.h"
#include "document_io.h"
#include "readers/compound_file.h"
#include "test_support.h"
#include "word_file_maker.h"

namespace doc_test {
namespace {

// Overwrites the four bytes at offset with value, encoded by U32 as the file maker writes it.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes.replace(at, 4, U32(value));
}

TEST(CompoundFile, FindsSmallAndLargeStreamsWithoutRegardToCase) {
  // At 100 bytes the small stream falls under the compound file's mini-stream cutoff and 70000 is
  // above it, so both sector kinds are read.
  std::string small(100, 's'), large(70000, 'L');
  // A distinct last byte shows that the large stream is read to its very end.
  large[69999] = 'E';
  MadeCompoundFile made = MakeCompoundFile({{"Small", small}, {"Large", large}, {"Empty", ""}});
  doc::CompoundFile file(made.bytes);
  EXPECT_EQ(file.TopLevelNames().size(), 3u);
  EXPECT_EQ(file.ReadStream("small"), small);
  EXPECT_EQ(file.ReadStream("LARGE"), large);
  // A present empty stream gives an empty string; a missing one gives no value.
  EXPECT_EQ(file.ReadStream("Empty"), std::string());
  EXPECT_FALSE(file.ReadStream("Missing").has_value());
}

TEST(CompoundFile, DamageIsRefusedWithOneLineNamingTheFile) {
  // Each case damages a good file holding a Word document's three streams.
  WordFileParts file_parts;
  file_parts.text = std::u16string(6000, u'w') + u'\r';
  auto [word, table] = MakeWordStreams(file_parts);
  std::string data(5000, 'd');
  struct Case {
    const char* name;
    void (*damage)(MadeCompoundFile&);
    const char* cause;
  };
  const Case cases[] = {
      {"a chain that loops",
       [](MadeCompoundFile& m) {
         std::uint32_t first = m.first_sector.at("WordDocument");
         // Points the table entry for sector first+1 back at first, closing the chain into a loop.
         Put32(m.bytes, m.table_offset + 4 * (first + 1), first);
       },
       "loops"},
      {"a chain that leaves the file",
       [](MadeCompoundFile& m) {
         Put32(m.bytes, m.table_offset + 4 * m.first_sector.at("Data"), 0x00FFFFFF);
       },
       "leaves the file"},
      {"a huge declared size",
       [](MadeCompoundFile& m) {
         // 0x78 is the directory entry's stream size field.
         Put32(m.bytes, m.entry_offset.at("WordDocument") + 0x78, 0xFFFFFF00);
       },
       "more than the whole file holds"},
      {"a size longer than its chain",
       [](MadeCompoundFile& m) { Put32(m.bytes, m.entry_offset.at("Data") + 0x78, 9000); },
       "shorter than its sector chain"},
      {"a directory that loops",
       [](MadeCompoundFile& m) { Put32(m.bytes, m.entry_offset.at("1Table") + 0x48, 1); },
       "directory is broken"},
      {"a cut-off file", [](MadeCompoundFile& m) { m.bytes.resize(m.bytes.size() / 2); },
       "damaged"},
      {"a header that lies", [](MadeCompoundFile& m) { m.bytes.replace(0x1E, 2, U16(20)); },
       "header is not valid"},
      {"more table sectors than the file has",
       [](MadeCompoundFile& m) { Put32(m.bytes, 0x2C, 0x7FFFFFFF); }, "more table sectors"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // Each case damages a freshly made file, so damages never combine.
    MadeCompoundFile made =
        MakeCompoundFile({{"WordDocument", word}, {"1Table", table}, {"Data", data}});
    c.damage(made);
    fs::path path = dir / "damaged.doc";
    WriteFile(path, made.bytes);
    try {
      doc::ReadDocument(path);
      ADD_FAILURE() << c.name << ": read without complaint";
    } catch (const doc::DocError& error) {
      std::string message = error.what();
      EXPECT_EQ(error.code(), doc::ExitCode::kBadInput) << c.name;
      // rfind at 0 checks that the message starts with the path and ": ".
      EXPECT_EQ(message.rfind(path.string() + ": ", 0), 0u) << c.name << ": " << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << c.name << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace doc_test
