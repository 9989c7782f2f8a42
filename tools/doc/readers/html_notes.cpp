#include "html_notes.h"

#include <vector>

#include "html_node.h"

namespace doc {
namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The key of the note a reference points to, with its kind; empty when the
// element is no reference.
std::string ReferenceKey(const GumboNode* element, NoteKind& kind) {
  if (TagName(element) != "a") return {};
  kind = NoteKind::kFootnote;
  std::string word_id = StyleProperty(element, "mso-footnote-id");
  if (word_id.empty()) {
    word_id = StyleProperty(element, "mso-endnote-id");
    if (!word_id.empty()) kind = NoteKind::kEndnote;
  }
  if (!word_id.empty()) return word_id;
  std::string href(Attribute(element, "href"));
  if (href.size() < 2 || href[0] != '#') return {};
  std::string target = href.substr(1);
  if (HasClass(element, "sdfootnoteanc") || HasClass(element, "sdendnoteanc")) {
    if (HasClass(element, "sdendnoteanc")) kind = NoteKind::kEndnote;
    // The reference points at the number inside the note: "#sdfootnote1sym".
    return EndsWith(target, "sym") ? target.substr(0, target.size() - 3) : target;
  }
  std::string_view role = Attribute(element, "role");
  if (role == "doc-noteref" || Attribute(element, "epub:type") == "noteref" ||
      HasClass(element, "footnote-ref"))
    return target;
  return {};
}

template <typename Visit>
void ForEachElement(const GumboNode* root, Visit&& visit) {
  std::vector<const GumboNode*> pending{root};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (!IsElement(node)) continue;
    visit(node);
    const GumboVector& children = node->v.element.children;
    for (unsigned i = children.length; i > 0; --i)
      pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
  }
}

}  // namespace

HtmlNotes::HtmlNotes(const GumboNode* root) {
  std::map<std::string, NoteKind> wanted;
  ForEachElement(root, [&](const GumboNode* element) {
    NoteKind kind;
    std::string key = ReferenceKey(element, kind);
    if (key.empty()) return;
    references_[element] = key;
    wanted.emplace(key, kind);
  });
  if (wanted.empty()) return;
  ForEachElement(root, [&](const GumboNode* element) {
    std::string id(Attribute(element, "id"));
    auto kind = wanted.find(id);
    if (kind != wanted.end() && !notes_.count(id)) notes_[id] = Found{id, kind->second, element};
  });
}

const HtmlNotes::Found* HtmlNotes::NoteOf(const GumboNode* reference) const {
  auto key = references_.find(reference);
  if (key == references_.end()) return nullptr;
  auto note = notes_.find(key->second);
  return note == notes_.end() ? nullptr : &note->second;
}

bool HtmlNotes::IsNoteContainer(const GumboNode* element) const {
  if (notes_.empty()) return false;
  std::string element_kind = StyleProperty(element, "mso-element");
  if (element_kind == "footnote-list" || element_kind == "endnote-list") return true;
  std::string_view role = Attribute(element, "role");
  if (role == "doc-endnotes" || role == "doc-footnotes" || HasClass(element, "footnotes"))
    return true;
  std::string id(Attribute(element, "id"));
  auto note = notes_.find(id);
  return note != notes_.end() && note->second.content == element;
}

bool HtmlNotes::IsReferenceOrBacklink(const GumboNode* element) {
  NoteKind kind;
  if (!ReferenceKey(element, kind).empty()) return true;
  return Attribute(element, "role") == "doc-backlink" || HasClass(element, "footnote-back") ||
         HasClass(element, "sdfootnotesym") || HasClass(element, "sdendnotesym");
}

}  // namespace doc
