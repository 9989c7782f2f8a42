#pragma once
// The product name and the application title that message boxes show.
#include <string>

namespace qv {

class MessageBoxes;

inline constexpr char kProductName[] = "Quillvane Software";
inline constexpr size_t kMaxTitleCharacters = 40;

// Drops the last word at least once, then further words until the text is 40
// characters or shorter. A text left without a space keeps its first 40
// characters.
std::string ApplicationTitleFor(const std::string& productName);

// SetAppTitle: the application title from the product name.
void SetAppTitle(MessageBoxes& messages);

}  // namespace qv
