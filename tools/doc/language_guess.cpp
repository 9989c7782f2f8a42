#include "language_guess.h"

#include <array>
#include <cctype>
#include <map>
#include <sstream>

#include "model_text.h"

namespace doc {
namespace {

struct LanguageWords {
  const char* tag;
  std::array<const char*, 8> words;
};

constexpr LanguageWords kLanguages[] = {
    {"en", {"the", "and", "of", "to", "is", "in", "that", "with"}},
    {"de", {"der", "die", "und", "das", "ist", "nicht", "mit", "ein"}},
    {"fr", {"le", "la", "les", "et", "est", "des", "une", "dans"}},
    {"es", {"el", "los", "las", "y", "es", "del", "una", "por"}},
    {"it", {"il", "di", "che", "e", "non", "della", "per", "sono"}},
    {"nl", {"de", "het", "een", "en", "van", "niet", "is", "dat"}},
    {"pt", {"o", "os", "que", "e", "do", "da", "não", "uma"}},
};

void CollectText(const Blocks& blocks, std::string& text, std::size_t limit) {
  for (const Block& block : blocks) {
    if (text.size() > limit) return;
    if (auto* p = std::get_if<Paragraph>(&block.content)) text += PlainText(p->content) + " ";
    if (auto* h = std::get_if<Heading>(&block.content)) text += PlainText(h->content) + " ";
    if (auto* l = std::get_if<List>(&block.content)) {
      for (const ListItem& item : l->items) CollectText(item.blocks, text, limit);
    }
    if (auto* d = std::get_if<DefinitionList>(&block.content)) {
      for (const DefinitionItem& item : d->items) {
        text += PlainText(item.term) + " ";
        CollectText(item.description, text, limit);
      }
    }
  }
}

}  // namespace

std::string GuessLanguage(const Blocks& blocks) {
  std::string text;
  CollectText(blocks, text, 20000);
  std::map<std::string, int> counts;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ++counts[word];
  }
  std::string best = "en";
  int best_score = 0;
  for (const LanguageWords& language : kLanguages) {
    int score = 0;
    for (const char* word : language.words) {
      auto it = counts.find(word);
      if (it != counts.end()) score += it->second;
    }
    if (score > best_score) {
      best_score = score;
      best = language.tag;
    }
  }
  return best;
}

}  // namespace doc
