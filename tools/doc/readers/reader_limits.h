// Limits that no real document comes near, shared by the readers that build
// the model from bytes: a hostile file is refused with a clear message
// rather than taking all memory.
#pragma once

#include <cstddef>

namespace doc {

// Paragraphs, runs and cells of one document. A thousand-page book has a
// few hundred thousand.
constexpr std::size_t kMaxModelElements = 2'000'000;

}  // namespace doc
