#include "doc_reader.h"

#include <algorithm>
#include <numeric>

#include "../doc_error.h"
#include "../model_text.h"
#include "compound_file.h"
#include "doc_bookmarks.h"
#include "doc_fib.h"
#include "doc_fonts.h"
#include "doc_lists.h"
#include "doc_plc.h"
#include "doc_story_reader.h"
#include "lcid_language.h"
#include "summary_information.h"
#include "word6_reader.h"

namespace doc {
namespace {

// Thrown for a file that is readable but not a document we can read.
struct NotReadable {
  std::string cause;
};

// What a compound file without a WordDocument stream holds, by the streams
// its programs write.
std::string ForeignCompoundFile(const CompoundFile& file) {
  std::vector<std::string> names = file.TopLevelNames();
  auto has = [&](const char* name) {
    for (const std::string& entry : names) {
      if (entry.size() == std::string_view(name).size() &&
          std::equal(entry.begin(), entry.end(), name,
                     [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        return true;
    }
    return false;
  };
  if (has("EncryptedPackage"))
    return "a password-protected (encrypted) Office document; remove the password in the "
           "program that made it and save it again";
  if (has("Workbook") || has("Book")) return "an Excel spreadsheet, not a Word document";
  if (has("PowerPoint Document")) return "a PowerPoint presentation, not a Word document";
  if (has("VisioDocument")) return "a Visio drawing, not a Word document";
  if (has("Quill")) return "a Publisher document, not a Word document";
  if (has("__properties_version1.0")) return "an Outlook message, not a Word document";
  return "a compound (OLE2) file that holds no Word document";
}

void SetMetadata(const SummaryInformation& summary, Metadata& metadata) {
  metadata.title = summary.title;
  metadata.subject = summary.subject;
  metadata.description = summary.comments;
  metadata.date = summary.created;
  metadata.authors = SplitTrimmed(summary.author, ";");
  metadata.keywords = SplitTrimmed(summary.keywords, ";,");
}

// The stretches of a story that a PLC gives its items (notes, text boxes),
// by item index: in order and apart, so that no text is read twice.
std::vector<std::pair<std::size_t, std::pair<std::uint32_t, std::uint32_t>>> StoryRanges(
    const Plc& plc, std::uint32_t story_start, std::uint32_t story_length) {
  std::vector<std::pair<std::size_t, std::pair<std::uint32_t, std::uint32_t>>> ranges;
  std::uint32_t done = 0;
  for (std::size_t i = 0; i < plc.size(); ++i) {
    std::uint32_t start = std::max(plc.Position(i), done);
    std::uint32_t end = std::min(plc.Position(i + 1), story_length);
    if (start >= end) continue;
    ranges.push_back({i, {story_start + start, story_start + end}});
    done = end;
  }
  return ranges;
}

// The language most of the text is marked with, if any is.
std::string MostUsedLanguage(const std::map<std::uint16_t, std::size_t>& use) {
  std::string tag;
  std::size_t most = 0;
  for (const auto& [id, count] : use) {
    std::string candidate = LanguageOfLcid(id);
    if (!candidate.empty() && count > most) {
      most = count;
      tag = candidate;
    }
  }
  return tag;
}

Document ReadWordStreams(const CompoundFile& file, const std::string& word_document) {
  ByteView stream(word_document, "the WordDocument stream");
  DocFib fib = ReadFib(stream);
  if (fib.encrypted)
    throw NotReadable{
        "the Word document is password-protected; remove the password in Word "
        "and save it again"};
  Document document;
  if (std::optional<std::string> summary = file.ReadStream("\x05SummaryInformation"))
    SetMetadata(ReadSummaryInformation(*summary), document.metadata);
  if (IsWord6Or95(fib)) {
    if (IsFastSavedWord6(stream))
      throw NotReadable{
          "a fast-saved Word 6 or 95 document, which cannot be read; save it "
          "again in Word 97 or later"};
    Document text = ReadWord6Text(stream);
    text.metadata = std::move(document.metadata);
    return text;
  }
  std::optional<std::string> table_stream =
      file.ReadStream(fib.table_stream_one ? "1Table" : "0Table");
  if (!table_stream) throw DamagedData("the table stream is missing");
  ByteView tables(*table_stream, "the table stream");
  auto table = [&](FibTable which) {
    DocFib::Table place = fib.At(which);
    return place.length == 0 ? ByteView() : tables.Sub(place.offset, place.length);
  };
  std::optional<std::string> data_stream = file.ReadStream("Data");

  PieceTable pieces(table(FibTable::kPieceTable), stream);
  const std::uint32_t* lengths = fib.story_lengths;
  // The stories follow each other: body, footnotes, headers, macros,
  // comments, endnotes, text boxes.
  std::uint64_t needed = std::accumulate(lengths, lengths + 7, std::uint64_t{0});
  std::uint32_t available = pieces.pieces().empty() ? 0 : pieces.pieces().back().end;
  if (lengths[0] > available) throw DamagedData("the body is longer than the text");
  std::uint32_t text_length =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(needed, available));
  ByteView style_sheet = table(FibTable::kStyleSheet);
  DocReadState state(pieces, document);
  state.stream = stream;
  if (data_stream) state.data = ByteView(*data_stream, "the Data stream");
  state.text = pieces.Text(stream, text_length);
  state.character_runs = ReadCharacterRuns(table(FibTable::kCharacterBins), stream);
  state.paragraph_runs = ReadParagraphRuns(table(FibTable::kParagraphBins), stream);
  if (style_sheet.size() > 0) state.styles = DocStyleSheet(style_sheet);
  state.monospace_fonts = ReadMonospaceFonts(table(FibTable::kFonts));
  state.bookmarks =
      ReadBookmarks(table(FibTable::kBookmarkNames), table(FibTable::kBookmarkStarts));
  state.drawings = OfficeArtDrawings(table(FibTable::kDrawings), stream);
  DocFib::Table lists = fib.At(FibTable::kLists);
  // The list levels follow the list table, outside its stated length.
  state.numbering = ReadDocLists(
      lists.length == 0
          ? ByteView()
          : tables.Sub(lists.offset,
                       tables.size() - std::min<std::size_t>(lists.offset, tables.size())),
      table(FibTable::kListOverrides));

  Plc sections(table(FibTable::kSections), 12);
  for (std::size_t i = 1; i <= sections.size(); ++i)
    state.section_ends.push_back(sections.Position(i));
  std::sort(state.section_ends.begin(), state.section_ends.end());
  Plc shapes(table(FibTable::kMainShapes), 26);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    ByteView shape = shapes.Item(i);
    state.shape_anchors[shapes.Position(i)] = {shape.U32(0), (shape.I32(12) - shape.I32(4)) / 20.0,
                                               (shape.I32(16) - shape.I32(8)) / 20.0};
  }
  std::uint32_t text_boxes_start =
      lengths[0] + lengths[1] + lengths[2] + lengths[3] + lengths[4] + lengths[5];
  Plc boxes(table(FibTable::kTextBoxTexts), 22);
  for (const auto& [i, range] : StoryRanges(boxes, text_boxes_start, lengths[6]))
    state.text_boxes[boxes.Item(i).U32(14)] = {range.first, range.second};

  // Notes: the references in the body, and each note's text in its story.
  auto read_notes = [&](FibTable references, FibTable texts, std::uint32_t story_start,
                        std::uint32_t story_length, const char* prefix, NoteKind kind) {
    Plc marks(table(references), 2);
    for (const auto& [i, range] : StoryRanges(Plc(table(texts), 0), story_start, story_length)) {
      if (i >= marks.size()) break;
      std::string id = prefix + std::to_string(i + 1);
      state.note_references[marks.Position(i)] = id;
      Blocks blocks = DocStoryReader(state).ReadBlocks(range.first, range.second);
      document.notes.push_back(Note{id, kind, std::move(blocks)});
    }
  };
  read_notes(FibTable::kFootnoteReferences, FibTable::kFootnoteTexts, lengths[0], lengths[1], "fn",
             NoteKind::kFootnote);
  read_notes(FibTable::kEndnoteReferences, FibTable::kEndnoteTexts,
             lengths[0] + lengths[1] + lengths[2] + lengths[3] + lengths[4], lengths[5], "en",
             NoteKind::kEndnote);
  state.language_use.clear();  // the body's language is the book's
  document.blocks = DocStoryReader(state).ReadBlocks(0, lengths[0]);
  if (document.metadata.language.empty())
    document.metadata.language = MostUsedLanguage(state.language_use);
  return document;
}

}  // namespace

Document ReadDoc(PackageBytes bytes, const std::string& display_name) {
  auto fail = [&](const std::string& cause) {
    throw DocError(ExitCode::kBadInput, display_name + ": " + cause);
  };
  try {
    CompoundFile file(bytes.bytes);
    std::optional<std::string> word_document = file.ReadStream("WordDocument");
    if (!word_document) fail(ForeignCompoundFile(file));
    return ReadWordStreams(file, *word_document);
  } catch (const NotReadable& error) {
    fail(error.cause);
  } catch (const DamagedData& error) {
    fail(std::string("the document is damaged (") + error.what() + ")");
  } catch (const std::bad_alloc&) {
    fail("the Word document asks for more memory than there is");
  }
  return {};
}

}  // namespace doc
