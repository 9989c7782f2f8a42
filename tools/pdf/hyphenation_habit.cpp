#include "hyphenation_habit.h"

#include <cstddef>
#include <string>

namespace pdf {

HyphenationHabit LearnHyphenationHabit(const std::vector<TextBlock>& blocks) {
  HyphenationHabit habit;
  for (const TextBlock& b : blocks) {
    for (const Line& l : b.lines) habit.vocabulary.AddLine(l.Text());
  }
  size_t joins = 0, keeps = 0;
  for (const TextBlock& b : blocks) {
    if (b.kind == BlockKind::kCode) continue;
    for (size_t i = 0; i + 1 < b.lines.size(); ++i) {
      std::string left = WordBeforeHyphen(b.lines[i].Text());
      if (left.empty()) continue;
      std::optional<bool> joined =
          VocabularyJoins(left, FirstWord(b.lines[i + 1].Text()), habit.vocabulary);
      if (joined) ++(*joined ? joins : keeps);
    }
  }
  habit.hyphenates = joins > keeps;
  return habit;
}

}  // namespace pdf
