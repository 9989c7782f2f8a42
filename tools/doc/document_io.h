// The library's front door: read any supported input into the model, write the
// model to a file. Both throw DocError (never anything else) on failure.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "doc_error.h"
#include "model.h"

namespace doc {

enum class OutputFormat { kDocx, kEpub, kHtml, kText, kMarkdown };

// The format that a path's extension names (case-insensitive: .docx, .epub,
// .html/.htm/.xhtml, .txt, .md), or nothing.
std::optional<OutputFormat> OutputFormatForPath(const std::filesystem::path& path);

// Throws DocError(kBadInput) naming the file unless it is a regular file:
// missing, a folder, or anything else (a FIFO or a device, which reading
// would wait on for ever), each in its own words.
void RequireRegularFile(const std::filesystem::path& path);

// Reads a document; the format is found from the file's content, never from
// its name (see content_kind.h): a file named .doc that is really RTF, a web
// page, Word 2003 XML, DOCX or plain text is read as what it is. The file is
// only read. Throws DocError(kBadInput) naming the file and the cause, also
// for content that is no document this library reads, saying what it looks
// like ("a PDF document", "an image", "binary data").
Document ReadDocument(const std::filesystem::path& path);

// Reads a document held in memory (a fuzzing input, a part of another
// document) like ReadDocument; display_name stands for it in messages.
Document ReadDocumentFromBytes(std::string_view bytes, const std::string& display_name);

struct WriteOptions {
  // DOCX only: add the custom property that marks the file as the PDF tool's
  // intermediate document (see CarriesPdfToolMark).
  bool pdf_tool_mark = false;
  // DOCX only: deflate for speed rather than size, for a file that is read
  // back at once (the PDF tool's intermediate).
  bool quick_compression = false;
};

// Writes the document to path in the given format. The bytes go to a temporary
// file in the destination folder that is renamed over path only when complete,
// so a failure leaves no partial file and keeps an existing one. Throws
// DocError(kCannotWrite).
void WriteDocument(const Document& document, const std::filesystem::path& path, OutputFormat format,
                   const WriteOptions& options = {});

// True when path is a DOCX file written with WriteOptions::pdf_tool_mark.
// Never throws: a missing, unreadable, non-ZIP or foreign file has no mark.
bool CarriesPdfToolMark(const std::filesystem::path& path) noexcept;

}  // namespace doc
