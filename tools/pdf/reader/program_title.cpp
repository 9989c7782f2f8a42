#include "program_title.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace pdf {

namespace {

// The words of a text, in lower case: runs of letters and digits.
std::set<std::string> WordsOf(const std::string& text) {
  std::set<std::string> out;
  std::string word;
  for (char c : text + ' ') {
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      out.insert(word);
      word.clear();
    }
  }
  return out;
}

}  // namespace

bool TitleNamesItsProgram(const std::string& title, const std::vector<std::string>& programs) {
  std::set<std::string> words = WordsOf(title);
  words.erase("pdf");
  if (words.empty()) return false;
  return std::any_of(programs.begin(), programs.end(), [&](const std::string& program) {
    std::set<std::string> name = WordsOf(program);
    return std::includes(name.begin(), name.end(), words.begin(), words.end());
  });
}

}  // namespace pdf
