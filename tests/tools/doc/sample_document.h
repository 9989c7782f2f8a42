// A document built in code that uses every part of the model, for the
// writer and round-trip tests.
#pragma once

#include "model.h"

namespace doc_test {

doc::Document SampleDocument();

}  // namespace doc_test
