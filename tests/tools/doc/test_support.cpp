/*
 * Builds and inspects files for the doc tests: minimal DOCX packages are assembled from XML
 * snippets and read back through the library, EPUBs are written into a shared check folder, and
 * ZIP entries are read back by name. TempDir gives each temporary file a private folder that is
 * deleted with the object, so ReadDocxParts can write, read and clean up in one call. Outline and
 * Base64 turn blocks and bytes into strings for compact assertions and inline pictures.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "document_io.h"
#include "model_text.h"
#include "package/zip_reader.h"
#include "package/zip_writer.h"

namespace doc_test {

// Declared on the w:document root, so snippets in DocxParts::body can use any of these prefixes
// without declaring them.
const char kWordNamespaces[] =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";

// mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer that data() gives
// on a std::string.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "doc-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added back first because a test may leave something read-only, which
  // would stop remove_all; both calls take an error_code, so the destructor does not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void WriteDocxPackage(const fs::path& path, const DocxParts& parts) {
  doc::ZipWriter zip(path, path.string());
  std::string rels_type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  zip.Add("[Content_Types].xml",
          "<?xml version=\"1.0\"?><Types "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
  zip.Add("_rels/.rels",
          "<?xml version=\"1.0\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" +
              rels_type +
              "officeDocument\" Target=\"word/document.xml\"/>"
              "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
              "core-properties\" Target=\"docProps/core.xml\"/></Relationships>");
  // The body snippet goes inside w:body of the main part that the root relationships point at.
  zip.Add("word/document.xml", std::string("<?xml version=\"1.0\"?><w:document") + kWordNamespaces +
                                   "><w:body>" + parts.body + "</w:body></w:document>");
  std::string relationships = parts.relationships;
  // Relationships are generated only for these four parts when given, with the part name as the
  // Id, e.g. word/styles.xml gives Id rIdstyles with target styles.xml.
  for (const char* part : {"styles", "numbering", "footnotes", "endnotes"}) {
    if (parts.parts.count(std::string("word/") + part + ".xml")) {
      relationships += std::string("<Relationship Id=\"rId") + part + "\" Type=\"" + rels_type +
                       part + "\" Target=\"" + part + ".xml\"/>";
    }
  }
  zip.Add("word/_rels/document.xml.rels",
          "<?xml version=\"1.0\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
          "relationships\">" +
              relationships + "</Relationships>");
  // Every given part is stored verbatim, styles included; only its relationship was generated
  // above.
  for (const auto& [name, bytes] : parts.parts) zip.Add(name, bytes);
  zip.Close();
}

doc::Document ReadDocxParts(const DocxParts& parts) {
  // The folder lives until ReadDocument returns, so the file exists while it is read and is
  // removed afterwards.
  TempDir dir;
  fs::path file = dir / "test.docx";
  WriteDocxPackage(file, parts);
  return doc::ReadDocument(file);
}

fs::path WriteEpubForCheck(const doc::Document& document, const std::string& name) {
  // DOC_EPUB_CHECK_DIR is a compile-time macro; unlike TempDir the folder is kept, and a name used
  // twice overwrites the earlier book.
  fs::create_directories(DOC_EPUB_CHECK_DIR);
  fs::path path = fs::path(DOC_EPUB_CHECK_DIR) / (name + ".epub");
  doc::WriteDocument(document, path, doc::OutputFormat::kEpub);
  return path;
}

std::string ReadEntry(const fs::path& zip, const std::string& name) {
  doc::ZipReader reader(zip, zip.string());
  std::optional<std::string> bytes = reader.Read(name);
  // A missing entry records a non-fatal failure and yields an empty string, so the caller's later
  // checks still run.
  EXPECT_TRUE(bytes.has_value()) << name << " missing in " << zip;
  return bytes.value_or("");
}

std::vector<std::string> EntryNames(const fs::path& path) {
  std::vector<std::string> names;
  int error = 0;
  // Lists names through libzip directly; an archive that cannot be opened gives an empty list, and
  // zip_discard closes it without writing.
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    names.push_back(zip_get_name(archive, i, 0));
  zip_discard(archive);
  return names;
}

std::string ReadFile(const fs::path& path) {
  // A missing file leaves the stream unopened, so the copy yields an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

namespace {

// Recurses into quotes, list items, definition descriptions and table cells, each level adding to
// the indent; a container's line comes before its children's, and block kinds not listed print
// nothing.
void OutlineBlocks(const doc::Blocks& blocks, const std::string& indent, std::string& out) {
  for (const doc::Block& block : blocks) {
    const auto& c = block.content;
    if (auto* h = std::get_if<doc::Heading>(&c)) {
      out += indent + "h" + std::to_string(h->level) + " " + doc::PlainText(h->content) + "\n";
    } else if (auto* p = std::get_if<doc::Paragraph>(&c)) {
      out += indent + "p " + doc::PlainText(p->content) + "\n";
    } else if (auto* q = std::get_if<doc::BlockQuote>(&c)) {
      out += indent + "quote\n";
      OutlineBlocks(q->blocks, indent + "  ", out);
    } else if (auto* l = std::get_if<doc::List>(&c)) {
      // Ordered lists show their start number, e.g. a list starting at 3 gives "ol 3".
      out += indent + (l->ordered() ? "ol " + std::to_string(l->start) : std::string("ul")) + "\n";
      for (const doc::ListItem& item : l->items) {
        out += indent + "  li\n";
        OutlineBlocks(item.blocks, indent + "    ", out);
      }
    } else if (auto* d = std::get_if<doc::DefinitionList>(&c)) {
      out += indent + "dl\n";
      for (const doc::DefinitionItem& item : d->items) {
        out += indent + "  dt " + doc::PlainText(item.term) + "\n";
        OutlineBlocks(item.description, indent + "    ", out);
      }
    } else if (auto* t = std::get_if<doc::Table>(&c)) {
      out += indent + "table\n";
      for (const doc::TableRow& row : t->rows) {
        out += indent + (row.header ? "  th-row\n" : "  row\n");
        for (const doc::TableCell& cell : row.cells) {
          // Spans print as columns by rows, e.g. "cell 2x1" for a cell two columns wide.
          out += indent + "    cell " + std::to_string(cell.col_span) + "x" +
                 std::to_string(cell.row_span) + "\n";
          OutlineBlocks(cell.blocks, indent + "      ", out);
        }
      }
    } else if (auto* code = std::get_if<doc::CodeBlock>(&c)) {
      out += indent + "code " + code->text + "\n";
    } else if (auto* image = std::get_if<doc::Image>(&c)) {
      // Only whether an image id is present is shown, not the id itself.
      out += indent + "image " + (image->image_id.empty() ? "(none)" : "ok") +
             " alt=" + image->alt + "\n";
    } else if (std::holds_alternative<doc::HorizontalRule>(c)) {
      out += indent + "hr\n";
    } else if (auto* page = std::get_if<doc::PageBreak>(&c)) {
      out += indent + "page " + page->page_label + "\n";
    }
  }
}

}  // namespace

std::string Outline(const doc::Blocks& blocks) {
  std::string out;
  OutlineBlocks(blocks, "", out);
  return out;
}

// Encodes three bytes at a time into four digits; a short last group is filled with zero bits and
// padded with "=". E.g. "M" is bits 0x4D0000, whose first two digits are T and Q, giving "TQ==".
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned bits = 0;
    for (std::size_t k = 0; k < 3; ++k)
      bits = bits << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // k <= n keeps n + 1 digits for n bytes: one byte gives two digits, two give three, three give
    // four.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(bits >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

}  // namespace doc_test
