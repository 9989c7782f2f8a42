// The languages and direction a DOCX paragraph is marked with. A run's w:lang
// names up to three languages: w:bidi for right-to-left text (a run marked
// w:rtl, or holding right-to-left letters), w:eastAsia for Chinese, Japanese
// and Korean text, w:val for the rest. A paragraph's language is the one
// most of its characters are in.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace doc {

// The w:lang and w:rtl of a layer of run properties; unset values are empty,
// so that the layers (defaults, styles, direct formatting) stack.
struct RunLanguages {
  std::string latin, right_to_left, east_asian;
  std::optional<bool> rtl_run;

  // Reads a w:rPr element.
  static RunLanguages FromProperties(pugi::xml_node run_properties);
  // These languages with `over` laid on top of them.
  RunLanguages Overlaid(const RunLanguages& over) const;
  // The language of `text` in a run with these properties, or empty.
  const std::string& For(std::string_view text) const;
};

// Characters counted by language, the paragraph's language the main one.
class LanguageTally {
 public:
  void Add(const std::string& language, std::size_t characters);
  // The characters of a run's text (its w:t elements) in its language.
  void AddRun(pugi::xml_node run, const RunLanguages& languages);
  // The language with the most characters, or empty.
  std::string Main() const;

 private:
  std::map<std::string, std::size_t> characters_;
};

}  // namespace doc
