// Words split at a line end ("exam-" + "ple"). The document's own
// vocabulary decides: the joined form seen elsewhere joins, the hyphenated
// form seen elsewhere keeps the hyphen. Without either, the hyphen stays
// where the words show a compound the author wrote: a capital or digit after
// the break ("non-" + "English"), an abbreviation in capitals before it
// ("DBMS-" + "specific"), a compound already ("call-by-" + "reference"), a
// prefix that stands apart ("non-" + "numeric"), or two words the document
// writes on their own ("user-" + "controllable"). Otherwise the document's
// habit decides (documents set with automatic hyphenation join).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace pdf {

class Vocabulary {
 public:
  // Counts the words of a line, leaving out a word cut at its end and,
  // after a line so cut, the rest of that word at the line's start.
  void AddLine(const std::string& text);
  bool Has(const std::string& word) const;  // lower-case word

 private:
  std::unordered_map<std::string, int> count_;
  bool after_cut_ = false;  // the last line added ended in a cut word
};

// The word at the end of `line` before its final hyphen, with any hyphens
// inside it ("call-by" of "call-by-"), and the first word of `next`; empty
// when the line does not end in "letter-".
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
