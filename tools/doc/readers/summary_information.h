// The summary information of a compound file (the "\x05SummaryInformation"
// property set that Word, Excel and PowerPoint write): title, author,
// subject, keywords, comments and the date of creation.
#pragma once

#include <string>
#include <string_view>

namespace doc {

struct SummaryInformation {
  std::string title, subject, author, keywords, comments;
  std::string created;  // ISO 8601, "2024-03-01T09:30:00Z", or empty
};

// Reads the property set stream; what cannot be read is left empty, since
// a book loses nothing but its labels without it.
SummaryInformation ReadSummaryInformation(std::string_view stream);

}  // namespace doc
