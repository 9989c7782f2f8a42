#include "hyphenation.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace pdf {

namespace {

bool IsWordByte(unsigned char c) {
  return std::isalpha(c) || c >= 0x80;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Prefixes that keep their hyphen before a word ("non-numeric").
bool IsStandingPrefix(const std::string& lower) {
  static const char* const kPrefixes[] = {"non", "self", "multi", "semi", "anti", "cross"};
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&](const char* p) { return lower == p; });
}

// Whether "left-" + "right" reads as a compound the author wrote.
bool WrittenCompound(const std::string& left, const std::string& right, const Vocabulary& vocab) {
  if (left.find('-') != std::string::npos) return true;
  bool capitals = left.size() >= 2 && std::all_of(left.begin(), left.end(), [](char c) {
                    return std::isupper(static_cast<unsigned char>(c));
                  });
  if (capitals) return true;
  std::string l = Lower(left), r = Lower(right);
  return r.size() >= 3 && vocab.Has(r) && (IsStandingPrefix(l) || (l.size() >= 3 && vocab.Has(l)));
}

}  // namespace

void Vocabulary::AddLine(const std::string& text) {
  size_t i = 0, n = text.size();
  if (after_cut_) {
    while (i < n && text[i] == ' ') ++i;
    while (i < n && IsWordByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  after_cut_ = !WordBeforeHyphen(text).empty();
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
  auto inside = [&](size_t i) {
    return IsWordByte(static_cast<unsigned char>(line[i])) ||
           (line[i] == '-' && i > 0 && i + 1 < end &&
            IsWordByte(static_cast<unsigned char>(line[i - 1])));
  };
  while (start > 0 && inside(start - 1)) --start;
  return start < end && IsWordByte(static_cast<unsigned char>(line[end - 1]))
             ? line.substr(start, end - start)
             : std::string();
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
  if (WrittenCompound(left, right, vocab)) return false;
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
