/*
 * Renders a Document as one HTML page through XhtmlRenderer. The renderer's hooks link anchors
 * only to ids present in the document, turn images into base64 data addresses and number note
 * references by their place in document.notes. The body is rendered first, then the index, then
 * the notes, so that the set of cited notes is complete before RenderNotes decides which notes get
 * a backlink. The title and the language fall back from the metadata to what the content holds.
 */
#include "html_writer.h"

#include <set>

#include "../image_info.h"
#include "../language_guess.h"
#include "../model_text.h"
#include "../xml_text.h"
#include "xhtml_renderer.h"

namespace doc {
namespace {

std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for every three bytes, rounded up, because the tail is padded to a full group.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Takes whole three-byte groups and stops with 0, 1 or 2 bytes left.
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63];
  }
  // One leftover byte gives two digits and "==", two bytes give three digits and "=": "M" becomes
  // "TQ==".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A note's number is its 1-based place in document.notes, found by linear search; an unknown id
// gives an empty string.
std::string NoteNumber(const Document& document, const std::string& note_id) {
  for (std::size_t i = 0; i < document.notes.size(); ++i) {
    if (document.notes[i].id == note_id) return std::to_string(i + 1);
  }
  return {};
}

// The notes at the end of the page, each numbered and linked back to where
// the text cites it.
void RenderNotes(const Document& document, const std::set<std::string>& cited,
                 XhtmlRenderer& renderer, std::string& body) {
  body += "<section class=\"notes\" role=\"doc-endnotes\">\n<hr/>\n";
  for (std::size_t i = 0; i < document.notes.size(); ++i) {
    std::string n = std::to_string(i + 1);
    // Only notes the text cited link back to "noteref-n", the id first requested for their
    // references; the others show a bare number.
    std::string back = cited.count(document.notes[i].id)
                           ? "<a href=\"#noteref-" + n + "\" role=\"doc-backlink\">" + n + ".</a> "
                           : n + ". ";
    body += "<aside id=\"note-" + n + "\" role=\"doc-footnote\">\n<p>" + back + "</p>\n";
    // Note blocks go through the same renderer, so their ids share the numbering used by the rest
    // of the page.
    renderer.RenderBlocks(document.notes[i].blocks, body);
    body += "</aside>\n";
  }
  body += "</section>\n";
}

// The page's head: its title (the document's, else its first heading's,
// else `fallback_title`), authors and description.
std::string HtmlHead(const Document& document, const std::string& fallback_title) {
  std::string title = CollapseSpaces(document.metadata.title);
  if (title.empty()) title = FirstHeadingText(document.blocks);
  if (title.empty()) title = fallback_title;
  std::string head = "<meta charset=\"UTF-8\"/>\n<title>" + XmlEscaped(title) + "</title>\n";
  for (const std::string& author : document.metadata.authors) {
    head += "<meta name=\"author\" content=\"" + XmlEscaped(author) + "\"/>\n";
  }
  if (!document.metadata.description.empty()) {
    head += "<meta name=\"description\" content=\"" + XmlEscaped(document.metadata.description) +
            "\"/>\n";
  }
  return head;
}

}  // namespace

std::string HtmlDocument(const Document& document, const std::string& fallback_title) {
  std::set<std::string> anchors = AnchorIds(document);
  std::set<std::string> cited;
  XhtmlRenderer::Hooks hooks;
  hooks.anchor_href = [&](const std::string& anchor) {
    std::string id = XhtmlRenderer::SafeId(anchor);
    // Links only to ids the document defines, after the same SafeId conversion the targets go
    // through; any other anchor gives an empty string.
    return anchors.count(id) ? "#" + id : std::string();
  };
  hooks.image_src = [&](const std::string& image_id) {
    auto image = document.images.find(image_id);
    if (image == document.images.end()) return std::string();
    std::string media_type = InspectImage(image->second.bytes).media_type;
    // An image that is missing, or whose format InspectImage cannot name, gives an empty src.
    return media_type.empty() ? std::string()
                              : "data:" + media_type + ";base64," + Base64(image->second.bytes);
  };
  // The hooks exist before the renderer does, so note_ref reaches the renderer through this
  // pointer, which is set right after construction; no note reference may be rendered before then.
  XhtmlRenderer* self = nullptr;  // the renderer hands out the reference ids
  hooks.note_ref = [&](const std::string& note_id, std::string& out) {
    std::string n = NoteNumber(document, note_id);
    // A reference to an unknown note writes nothing and is not counted as cited.
    if (n.empty()) return;
    std::string id = self->UniqueId("noteref-" + n);
    cited.insert(note_id);
    out += "<sup><a href=\"#note-" + n + "\" id=\"" + id + "\" role=\"doc-noteref\">" + n +
           "</a></sup>";
  };
  XhtmlRenderer renderer(hooks);
  self = &renderer;

  std::string body;
  renderer.RenderBlocks(document.blocks, body);
  if (!document.index.empty()) {
    body += "<section role=\"doc-index\">\n";
    renderer.RenderBlocks(document.index, body);
    body += "</section>\n";
  }
  if (!document.notes.empty()) RenderNotes(document, cited, renderer, body);

  // Without a language in the metadata, the language is guessed from the text of the blocks.
  std::string lang = XmlEscaped(document.metadata.language.empty() ? GuessLanguage(document.blocks)
                                                                   : document.metadata.language);
  return "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" "
         "xmlns:epub=\"http://www.idpf.org/2007/ops\" lang=\"" +
         lang + "\" xml:lang=\"" + lang + "\">\n<head>\n" + HtmlHead(document, fallback_title) +
         "<style>body{max-width:40em;margin:auto;padding:0 1em;line-height:1.4}"
         "img{max-width:100%;height:auto}table{border-collapse:collapse}"
         "th,td{border:1px solid #888;padding:.2em "
         ".4em}.smallcaps{font-variant:small-caps}</style>\n"
         "</head>\n<body>\n" +
         body + "</body>\n</html>\n";
}

}  // namespace doc
