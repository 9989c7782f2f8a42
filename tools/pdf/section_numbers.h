// Section numbers printed before headings ("2", "2.1.3", "A.2", "Appendix B")
// and whether a run of them counts up as a document's sections do: the
// evidence that lines set apart from the body are its headings rather than
// bold terms, list items or figures' labels.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pdf {

struct SectionNumber {
  std::vector<int> parts;  // "2.1.3" is {2, 1, 3}; an appendix letter counts A = 1
  bool appendix = false;   // led by a letter or the word "Appendix"
  int Depth() const { return static_cast<int>(parts.size()); }
};

// The number a heading's text opens with, followed by a title that starts
// with a letter ("3.2 Options", "4. Results", "Appendix A Tables"), or none.
std::optional<SectionNumber> ParseSectionNumber(const std::string& text);

// Whether `next` can follow `last` in a document's sections: the next at
// the same depth, the first one deeper, or the next one at a shallower
// depth (one missed section is allowed for: "2.3" after "2.1"). Appendices
// start at A after any numbered section.
bool FollowsOn(const SectionNumber& last, const SectionNumber& next);

// Of the numbers in document order (none where a block has none), those
// that count up: the longest chain in which each follows on from the one
// before it and the first is a start ("1", "1.1", "A"); a printed contents
// or a bold numbered list makes a chain of its own. A flag per entry.
std::vector<bool> CountingUp(const std::vector<std::optional<SectionNumber>>& numbers);

}  // namespace pdf
