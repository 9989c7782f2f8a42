#include "language_assignment.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "language_guess.h"
#include "model_text.h"
#include "xml_text.h"

namespace doc {
namespace {

// Guessed text below this many characters in all does not overrule the
// metadata's language.
constexpr std::size_t kEnoughText = 200;
// Below this many letters a block in the script of the language around it
// keeps that language: the statistics of a line or two mistake English for
// Scots or Danish, and a list of identifiers for Latin.
constexpr std::size_t kOwnLanguageLetters = 150;

struct TextBlock {
  Block* block;
  std::size_t characters, letters;
  std::vector<std::string> guesses;
  std::string language;
};

std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) NextCodePoint(text, pos);
  return n;
}

std::size_t Letters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size();)
    n += u_isalpha(static_cast<UChar32>(NextCodePoint(text, pos))) ? 1 : 0;
  return n;
}

// The heaviest declared tag whose primary language is the guess's, else
// the guess.
std::string Declared(const std::string& guess, const std::map<std::string, std::size_t>& declared) {
  const std::string* best = nullptr;
  std::size_t most = 0;
  for (const auto& [tag, weight] : declared) {
    if (PrimaryLanguage(tag) == PrimaryLanguage(guess) && weight > most) {
      best = &tag;
      most = weight;
    }
  }
  return best ? *best : guess;
}

template <typename Weights>
std::string Heaviest(const Weights& weights) {
  return std::max_element(weights.begin(), weights.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The language of a block in the text around whose language is `around`.
std::string LanguageAfter(const TextBlock& b, const std::string& around) {
  if (b.guesses.empty()) return around;
  if (std::find(b.guesses.begin(), b.guesses.end(), around) != b.guesses.end()) return around;
  bool sure = b.letters >= kOwnLanguageLetters || !WrittenInSameScript(b.guesses.front(), around);
  return sure ? b.guesses.front() : around;
}

}  // namespace

void AssignLanguages(Document& document, const std::map<std::string, std::size_t>& declared) {
  std::vector<TextBlock> blocks;
  VisitBlocks(document.blocks, [&](Block& b) {
    if (!std::holds_alternative<Heading>(b.content) &&
        !std::holds_alternative<Paragraph>(b.content))
      return;
    std::string text = OwnText(b);
    std::size_t characters = Characters(text);
    if (characters > 0) blocks.push_back({&b, characters, Letters(text), GuessLanguages(text), {}});
  });
  // The text's main language: each guessed block's first guess, by weight.
  std::map<std::string, std::size_t> guessed;
  std::size_t guessed_characters = 0;
  for (const TextBlock& b : blocks) {
    if (b.guesses.empty()) continue;
    guessed[b.guesses.front()] += b.characters;
    guessed_characters += b.characters;
  }
  std::string& book = document.metadata.language;
  if (guessed.empty()) {
    if (book.empty() && !declared.empty()) book = Heaviest(declared);
    return;
  }
  // Each block from the one before, the first from the main language.
  std::string around = Heaviest(guessed);
  for (TextBlock& b : blocks) {
    b.language = LanguageAfter(b, around);
    around = b.language;
    b.language = Declared(b.language, declared);
  }
  if (!declared.empty()) {
    book = Heaviest(declared);
  } else {
    std::map<std::string, std::size_t> characters;
    for (const TextBlock& b : blocks) characters[b.language] += b.characters;
    std::string main = Heaviest(characters);
    if (book.empty() ||
        (guessed_characters >= kEnoughText && PrimaryLanguage(main) != PrimaryLanguage(book)))
      book = main;
  }
  for (TextBlock& b : blocks) {
    if (PrimaryLanguage(b.language) != PrimaryLanguage(book)) b.block->language = b.language;
  }
}

}  // namespace doc
