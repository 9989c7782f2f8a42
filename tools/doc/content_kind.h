// What a file is, told from its first bytes alone and never from its name:
// many files named .doc are really RTF, a web page, Word 2003 XML, a DOCX
// package or plain text.
#pragma once

#include <string>
#include <string_view>

namespace doc {

enum class ContentKind {
  kEmpty,
  kZip,           // a ZIP package: DOCX, or another kind of package
  kCompoundFile,  // an OLE2 compound file: legacy Word, Excel, ...
  kRtf,
  kHtml,
  kWordXml2003,  // WordprocessingML 2003, Word's single-file XML
  kPlainText,
  kOther,  // none of the above; see ContentGuess::looks_like
};

struct ContentGuess {
  ContentKind kind = ContentKind::kOther;
  // For kOther, what the bytes look like, to finish a sentence "it is ...":
  // "a PDF document", "an image", "a spreadsheet", "binary data".
  std::string looks_like;
};

// Judges the content from its start; head should hold the first 64 KB or
// the whole file when it is smaller.
ContentGuess DetectContent(std::string_view head);

// How many bytes of a file DetectContent wants.
constexpr std::size_t kContentHeadSize = 64 * 1024;

}  // namespace doc
