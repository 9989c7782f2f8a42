// Words split at a line end ("exam-" + "ple"). The document's own
// vocabulary decides: the joined form seen elsewhere joins, the hyphenated
// form seen elsewhere keeps the hyphen; a capital or digit after the break
// keeps it ("non-" + "English"); otherwise the document's habit decides
// (documents set with automatic hyphenation join).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace pdf {

class Vocabulary {
 public:
  // Counts the words of a line, leaving out a word cut at its end.
  void AddLine(const std::string& text);
  bool Has(const std::string& word) const;  // lower-case word

 private:
  std::unordered_map<std::string, int> count_;
};

// The letters-only word at the end of `line` before its final hyphen, and the
// first word of `next`; empty when the line does not end in "letter-".
std::string WordBeforeHyphen(const std::string& line);
std::string FirstWord(const std::string& next);

// What the vocabulary alone says about "left-" + "right": true to join,
// false to keep the hyphen, nothing when it knows neither or both forms.
std::optional<bool> VocabularyJoins(const std::string& left, const std::string& right,
                                    const Vocabulary& vocab);

// Whether "left-" at a line end and "right" at the next line's start are
// one word to be joined without the hyphen.
bool JoinsAcrossHyphen(const std::string& left, const std::string& right, const Vocabulary& vocab,
                       bool document_hyphenates);

// Whether `line`, a single word, and `next` are one word broken with no
// hyphen where a narrow line (a table cell's) ran out: the document writes
// the joined word elsewhere and never the piece before the break.
bool JoinsWithoutHyphen(const std::string& line, const std::string& next, const Vocabulary& vocab);

}  // namespace pdf
