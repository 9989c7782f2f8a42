// DOCX files made by other programs (see fixtures/make-fixtures.sh and
// fixtures/make-equations-fixture.py) become EPUBs with their structure
// intact, and the Word 97-2003 files LibreOffice saved from DOCX files (see
// fixtures/make-doc-fixtures.py) read as their DOCX sources do.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "document_io.h"
#include "math_text.h"
#include "model_text.h"
#include "readers/docx_reader.h"
#include "test_support.h"
#include "xml_text.h"

namespace doc_test {
namespace {

fs::path Fixture(const std::string& name) {
  // DOC_FIXTURE_DIR is a preprocessor macro that must be defined when this file is compiled.
  return fs::path(DOC_FIXTURE_DIR) / name;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Fixtures, FieldGuideKeepsHeadingsListsTablesImagesNotesAndMetadata) {
  doc::Document d = doc::ReadDocument(Fixture("field-guide.docx"));
  EXPECT_EQ(d.metadata.title, "A Field Guide to Garden Birds");
  EXPECT_EQ(d.metadata.authors, (std::vector<std::string>{"Mara Quill", "Tobias Fenn"}));
  EXPECT_EQ(d.metadata.language, "en-GB");
  EXPECT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.images.size(), 1u);
  std::string outline = Outline(d.blocks);
  // Outline indents two spaces per nesting level. "ol 4" is an ordered list whose numbering starts
  // at 4, and "cell 1x1" gives a cell's column span and then its row span.
  for (const char* part :
       {"h1 Before You Start\n", "h2 What to Bring\n", "ol 1\n  li\n    p Binoculars",
        "    ul\n      li\n        p pencil, not pen\n", "ol 4\n  li\n    p A flask of tea",
        "quote\n  p Look at the bird", "table\n  th-row\n    cell 1x1\n      p Species\n",
        "image ok alt=A colour chart of plumage tones\n",
        "code 2023-05-14  07:40  Robin  2  hedge by the gate\n2023-05-14  07:55", "hr\n",
        "h1 Further Reading\n"}) {
    EXPECT_TRUE(Has(outline, part)) << part << "\n" << outline;
  }
  fs::path epub = WriteEpubForCheck(d, "fixture-field-guide");
  std::string nav = ReadEntry(epub, "EPUB/nav.xhtml");
  EXPECT_TRUE(Has(nav, ">Common Species</a>"));
  EXPECT_TRUE(Has(nav, ">Recording What You See</a>"));
  bool found_link = false, found_note = false, found_image = false;
  // Where the chapters split is not fixed, so the link and the footnote are searched for in every
  // chapter file. rfind with position 0 is a prefix test for image entries.
  for (const std::string& name : EntryNames(epub)) {
    if (name.rfind("EPUB/images/", 0) == 0) found_image = true;
    if (name.find("chapter-") == std::string::npos) continue;
    std::string chapter = ReadEntry(epub, name);
    found_link = found_link || Has(chapter, "#common-species\">Common Species</a>");
    found_note = found_note || Has(chapter, "epub:type=\"footnote\"");
  }
  EXPECT_TRUE(found_link && found_note && found_image);
}

TEST(Fixtures, APackageInMemoryReadsAsItsFileDoes) {
  std::string bytes = ReadFile(Fixture("field-guide.docx"));
  doc::Document from_file = doc::ReadDocument(Fixture("field-guide.docx"));
  // The same bytes read from memory must give the same outline, title and counts of notes and
  // images as reading the file.
  doc::Document from_memory = doc::ReadDocx(doc::PackageBytes{bytes}, "field guide");
  EXPECT_EQ(Outline(from_memory.blocks), Outline(from_file.blocks));
  EXPECT_EQ(from_memory.metadata.title, from_file.metadata.title);
  EXPECT_EQ(from_memory.notes.size(), from_file.notes.size());
  EXPECT_EQ(from_memory.images.size(), from_file.images.size());
  // Cutting the package in half leaves a ZIP that cannot be read. The error message must start
  // with the name given to ReadDocx, so callers can tell which input failed.
  std::string half = bytes.substr(0, bytes.size() / 2);
  try {
    doc::ReadDocx(doc::PackageBytes{half}, "half a field guide");
    FAIL() << "read without error";
  } catch (const doc::DocError& error) {
    EXPECT_TRUE(Has(error.what(), "half a field guide: not a readable ZIP")) << error.what();
  }
}

TEST(Fixtures, DocumentWithoutMetadataStillMakesAValidEpub) {
  doc::Document d = doc::ReadDocument(Fixture("no-metadata.docx"));
  EXPECT_TRUE(d.metadata.title.empty());
  // The language is cleared so that the EPUB writer has to guess it. The guess of "fr" comes from
  // the text, and the title falls back to the name passed to WriteEpubForCheck.
  EXPECT_EQ(d.metadata.language, "en-US");  // pandoc's styles declare it
  d.metadata.language.clear();
  fs::path epub = WriteEpubForCheck(d, "fixture-no-metadata");
  std::string opf = ReadEntry(epub, "EPUB/package.opf");
  EXPECT_TRUE(Has(opf, "<dc:title>fixture-no-metadata</dc:title>"));
  EXPECT_TRUE(Has(opf, "<dc:language>fr</dc:language>"));
  EXPECT_TRUE(Has(ReadEntry(epub, "EPUB/chapter-001.xhtml"), "<li>la mésange</li>"));
}

TEST(Fixtures, WordMadeReferenceDocumentConverts) {
  doc::Document d = doc::ReadDocument(Fixture("pandoc-reference.docx"));
  std::string outline = Outline(d.blocks);
  for (int level = 1; level <= 6; ++level) {
    // The reference document writes each text between line ends, which read as spaces.
    std::string heading =
        "h" + std::to_string(level) + "  Heading " + std::to_string(level) + " \n";
    EXPECT_TRUE(Has(outline, heading)) << heading << outline;
  }
  EXPECT_TRUE(Has(outline, "table\n"));
  // The title paragraph becomes an h1 and the subtitle stays a plain paragraph.
  EXPECT_TRUE(Has(outline, "h1  Title \np  Subtitle \n"));
  // Nothing is checked in the result; the conversion only has to complete.
  WriteEpubForCheck(d, "fixture-pandoc-reference");
}

// The text of every element `tag` in xml (tags inside it dropped, the five
// XML entities decoded), one string per element.
std::vector<std::string> ElementTexts(const std::string& xml, const std::string& tag) {
  std::vector<std::string> texts;
  for (std::size_t at = xml.find("<" + tag); at != std::string::npos;
       at = xml.find("<" + tag, at + 1)) {
    // The character after the tag name must be '>' or a space, so searching for "<m:t" does not
    // count elements whose names merely start with m:t.
    char after = xml[at + tag.size() + 1];
    if (after != '>' && after != ' ') continue;
    std::size_t end = xml.find("</" + tag + ">", at);
    // The inner text runs from the first '>' after the opening tag to the first matching closing
    // tag.
    std::string inner = xml.substr(xml.find('>', at) + 1, end - xml.find('>', at) - 1), text;
    for (std::size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == '<') {
        // Jumps to the tag's '>', and the loop's ++i then steps past it, so the tag's markup is
        // never added.
        i = inner.find('>', i);
      } else if (inner[i] == '&') {
        std::size_t semicolon = inner.find(';', i);
        std::string name = inner.substr(i + 1, semicolon - i - 1);
        // Any entity name other than the four tested here is taken as an apostrophe.
        text += name == "amp"    ? "&"
                : name == "lt"   ? "<"
                : name == "gt"   ? ">"
                : name == "quot" ? "\""
                                 : "'";
        i = semicolon;
      } else {
        text += inner[i];
      }
    }
    texts.push_back(text);
  }
  return texts;
}

// Words (letters and digits together) and single symbols.
std::multiset<std::string> Tokens(const std::string& text) {
  std::multiset<std::string> tokens;
  std::string word;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    // NextCodePoint advances pos past one whole code point, so start to pos covers every byte of a
    // multi-byte character.
    doc::MathCharClass kind = doc::ClassOf(doc::NextCodePoint(text, pos));
    bool alphanumeric = kind == doc::MathCharClass::kLetter || kind == doc::MathCharClass::kDigit;
    // Letters and digits run together into one word, so "ab12" is a single token.
    if (alphanumeric) {
      word += text.substr(start, pos - start);
      continue;
    }
    if (!word.empty()) tokens.insert(word);
    word.clear();
    // A character in a class other than letter, digit or kOther ends the current word and is not
    // kept as a token.
    if (kind == doc::MathCharClass::kOther) tokens.insert(text.substr(start, pos - start));
  }
  if (!word.empty()) tokens.insert(word);
  return tokens;
}

// The share of the source's tokens found in the output, each counted once.
double Recall(const std::multiset<std::string>& source, std::multiset<std::string> output) {
  std::size_t found = 0;
  for (const std::string& token : source) {
    auto match = output.find(token);
    if (match == output.end()) continue;
    ++found;
    output.erase(match);
  }
  return source.empty() ? 1.0 : static_cast<double>(found) / source.size();
}

TEST(Fixtures, EquationsFromAnotherWordProcessorKeepTheirSymbolsInTheBook) {
  fs::path source = Fixture("equations-libreoffice.docx");
  doc::Document d = doc::ReadDocument(source);
  // The warning list must match exactly: the two comments are reported once, as one warning, and
  // nothing else is reported.
  EXPECT_EQ(d.warnings,
            (std::vector<std::string>{"2 comments left out (comments are not part of the text)"}));
  std::string outline = Outline(d.blocks);
  // Runs stand apart as written: this producer writes "4" and "ac" as two.
  for (const char* part :
       {"p x=(−b±√(b^2−4 ac))/(2 a)\n", "p A=π r^2\n", "p ∑_(i=1)^n i=(n(n+1))/2\n",
        "p ∫_a^b f(x)dx=F(b)−F(a)\n", "p R=(■(cos θ&−sin θ@sin θ&cos θ))\n",
        "p e=lim_(n→∞) (1+1/n)^n\n", "p √(3&8)=2,√(4&81)=3\n", "p x̂+v⃗=¯(AB)\n",
        "p Inline too: the identity e^(i π)+1=0 links five constants.\n"}) {
    EXPECT_TRUE(Has(outline, part)) << part << "\n" << outline;
  }

  // Every symbol of every equation, as the source has it, is in the book.
  std::multiset<std::string> source_tokens;
  // Source tokens come from the m:t text elements in the package's document XML, and book tokens
  // come from the math elements of the first chapter.
  for (const std::string& text : ElementTexts(ReadEntry(source, "word/document.xml"), "m:t")) {
    for (const std::string& token : Tokens(text)) source_tokens.insert(token);
  }
  fs::path epub = WriteEpubForCheck(d, "fixture-equations");
  std::multiset<std::string> book_tokens;
  for (const std::string& text : ElementTexts(ReadEntry(epub, "EPUB/chapter-001.xhtml"), "math")) {
    for (const std::string& token : Tokens(text)) book_tokens.insert(token);
  }
  // More than 150 source tokens keeps the 0.97 share meaningful: at that size, only about four
  // tokens may go missing.
  EXPECT_GT(source_tokens.size(), 150u);
  EXPECT_GE(Recall(source_tokens, book_tokens), 0.97);
  // The count of 19 pins how many equations, display and inline together, were written as separate
  // math elements.
  EXPECT_EQ(ElementTexts(ReadEntry(epub, "EPUB/chapter-001.xhtml"), "math").size(), 19u);
}

// LibreOffice keeps no picture descriptions in a .doc.
std::string WithoutDescriptions(const std::string& outline) {
  // Everything after "alt=" up to the line end is removed, so outlines that differ only in picture
  // descriptions compare equal.
  return std::regex_replace(outline, std::regex("alt=[^\n]*"), "alt=");
}

TEST(DocFixtures, ReadLikeTheirDocxSources) {
  for (const char* name : {"bee-notes", "parish-report"}) {
    doc::Document docx = doc::ReadDocument(Fixture(std::string(name) + ".docx"));
    doc::Document d = doc::ReadDocument(Fixture(std::string(name) + ".doc"));
    // The .doc file and its DOCX source must give the same outline, notes (kind and content),
    // image count and metadata.
    EXPECT_EQ(WithoutDescriptions(Outline(d.blocks)), WithoutDescriptions(Outline(docx.blocks)))
        << name;
    ASSERT_EQ(d.notes.size(), docx.notes.size()) << name;
    for (std::size_t i = 0; i < d.notes.size(); ++i) {
      EXPECT_EQ(d.notes[i].kind, docx.notes[i].kind) << name;
      EXPECT_EQ(Outline(d.notes[i].blocks), Outline(docx.notes[i].blocks)) << name;
    }
    EXPECT_EQ(d.images.size(), docx.images.size()) << name;
    const doc::Metadata& m = d.metadata;
    EXPECT_EQ(m.title, docx.metadata.title) << name;
    EXPECT_EQ(m.authors, docx.metadata.authors) << name;
    EXPECT_EQ(m.subject, docx.metadata.subject) << name;
    EXPECT_EQ(m.keywords, docx.metadata.keywords) << name;
    // Both .doc files must read as en-GB, whatever language their DOCX sources carry.
    EXPECT_EQ(m.language, "en-GB") << name;
    WriteEpubForCheck(d, std::string("fixture-doc-") + name);
  }
}

TEST(DocFixtures, BeeNotesKeepFormattingLinksAndPicturesButNotHiddenOrHeaderText) {
  doc::Document d = doc::ReadDocument(Fixture("bee-notes.doc"));
  std::map<std::string, doc::Inline> runs;
  std::string text;
  for (const doc::Block& block : d.blocks) {
    const doc::Inlines* inlines = nullptr;
    if (auto* p = std::get_if<doc::Paragraph>(&block.content)) inlines = &p->content;
    if (auto* h = std::get_if<doc::Heading>(&block.content)) inlines = &h->content;
    if (inlines == nullptr) continue;
    text += doc::PlainText(*inlines) + "\n";
    for (const doc::Inline& in : *inlines) {
      // Runs are keyed by their exact text. insert_or_assign keeps the last run with a given text,
      // so each looked-up word must occur as a run of its own.
      if (auto* t = std::get_if<doc::Text>(&in.content)) runs.insert_or_assign(t->text, in);
    }
  }
  const std::pair<const char*, doc::Marks> marked[] = {
      {"honey", doc::kStrong},    {"wax", doc::kEmphasis},    {"4", doc::kSuperscript},
      {"2", doc::kSubscript},     {"Never", doc::kUnderline}, {"smoke calms nothing", doc::kStrike},
      {"Queen", doc::kSmallCaps}, {"Starting Out", 0},
  };
  for (const auto& [word, marks] : marked) {
    ASSERT_TRUE(runs.count(word)) << word;
    EXPECT_EQ(runs.at(word).marks, marks) << word;
  }
  EXPECT_EQ(runs.at("Choosing a Site").link, "#choosing-a-site");
  EXPECT_EQ(runs.at("association pages").link, "https://bees.example.org/courses");
  EXPECT_FALSE(Has(text, "hidden"));
  EXPECT_FALSE(Has(text, "running head"));
  // A tab followed by a page number is how a contents line reads, so its absence shows the table
  // of contents was left out.
  EXPECT_FALSE(Has(text, "Starting Out\t1"));  // the table of contents
  std::set<std::string> media;
  for (const auto& [id, image] : d.images) media.insert(image.media_type);
  // The set must be exactly JPEG and PNG, so both picture formats in the .doc are carried.
  EXPECT_EQ(media, (std::set<std::string>{"image/jpeg", "image/png"}));
}

TEST(DocFixtures, DocumentsMadeElsewhereConvert) {
  doc::Document guide = doc::ReadDocument(Fixture("field-guide.doc"));
  std::string outline = Outline(guide.blocks);
  for (const char* part :
       {"h1 Before You Start\n", "h2 What to Bring\n",
        "    ul\n      li\n        p pencil, not pen\n", "quote\n  p Look at the bird",
        "table\n  th-row\n    cell 1x1\n      p Species\n",
        "code 2023-05-14  07:40  Robin  2  hedge by the gate\n2023-05-14  07:55",
        "h1 Further Reading\n"}) {
    EXPECT_TRUE(Has(outline, part)) << part << "\n" << outline;
  }
  EXPECT_EQ(guide.notes.size(), 2u);
  WriteEpubForCheck(guide, "fixture-doc-field-guide");

  doc::Document reference = doc::ReadDocument(Fixture("pandoc-reference.doc"));
  outline = Outline(reference.blocks);
  for (int level = 1; level <= 6; ++level)
    EXPECT_TRUE(Has(outline, "h" + std::to_string(level) + "  Heading " + std::to_string(level)));
  EXPECT_TRUE(Has(outline, "dl\n  dt  DefinitionTerm \n    p  Definition \n"));
  WriteEpubForCheck(reference, "fixture-doc-pandoc-reference");
}

}  // namespace
}  // namespace doc_test
