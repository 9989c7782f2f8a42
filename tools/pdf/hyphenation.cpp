#include "hyphenation.h"

#include <cctype>

namespace pdf {

namespace {

bool IsWordByte(unsigned char c) {
  return std::isalpha(c) || c >= 0x80;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void Vocabulary::AddLine(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n) {
    while (i < n && !IsWordByte(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    // A word with inner hyphens counts as written ("well-known").
    while (i < n && (IsWordByte(static_cast<unsigned char>(text[i])) ||
                     (text[i] == '-' && i + 1 < n &&
                      IsWordByte(static_cast<unsigned char>(text[i + 1])) && i > start))) {
      ++i;
    }
    if (i > start && !(i < n && text[i] == '-')) ++count_[Lower(text.substr(start, i - start))];
    while (i < n && text[i] == '-') ++i;
  }
}

bool Vocabulary::Has(const std::string& word) const {
  return count_.count(word) > 0;
}

std::string WordBeforeHyphen(const std::string& line) {
  if (line.size() < 2 || line.back() != '-') return {};
  size_t end = line.size() - 1;
  size_t start = end;
  while (start > 0 && IsWordByte(static_cast<unsigned char>(line[start - 1]))) --start;
  return line.substr(start, end - start);
}

std::string FirstWord(const std::string& next) {
  size_t end = 0;
  while (end < next.size() && IsWordByte(static_cast<unsigned char>(next[end]))) ++end;
  return next.substr(0, end);
}

std::optional<bool> VocabularyJoins(const std::string& left, const std::string& right,
                                    const Vocabulary& vocab) {
  bool has_joined = vocab.Has(Lower(left + right));
  bool has_hyphened = vocab.Has(Lower(left + "-" + right));
  if (has_joined == has_hyphened) return std::nullopt;
  return has_joined;
}

bool JoinsAcrossHyphen(const std::string& left, const std::string& right, const Vocabulary& vocab,
                       bool document_hyphenates) {
  if (left.empty() || right.empty()) return false;
  if (auto known = VocabularyJoins(left, right, vocab)) return *known;
  unsigned char first = static_cast<unsigned char>(right[0]);
  if (first < 0x80 && !std::islower(first)) return false;
  return document_hyphenates;
}

bool JoinsWithoutHyphen(const std::string& line, const std::string& next, const Vocabulary& vocab) {
  size_t end = line.find_last_not_of(' ');
  if (end == std::string::npos || line.find(' ') < end) return false;
  size_t start = end + 1;
  while (start > 0 && IsWordByte(static_cast<unsigned char>(line[start - 1]))) --start;
  std::string left = line.substr(start, end + 1 - start), right = FirstWord(next);
  return !left.empty() && !right.empty() && vocab.Has(Lower(left + right)) &&
         !vocab.Has(Lower(left));
}

}  // namespace pdf
