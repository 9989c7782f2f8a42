// A valid PNG made in code, for tests and benchmarks that need a picture.
#pragma once

#include <string>

namespace doc_test {

// A solid-colour 8-bit RGB PNG of the given size.
std::string TinyPng(int width = 2, int height = 2);

}  // namespace doc_test
