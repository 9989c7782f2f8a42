// The direction and language an XHTML element states: dir and lang only where
// its block's differ from those of the element around it (a language by its
// primary subtag: "en-US" inside "en-GB" says nothing new), except that a
// right-to-left block always says dir="rtl" (reading systems that ignore the
// inherited direction still lay it out right).
#pragma once

#include <string>
#include <vector>

#include "../model.h"

namespace doc {

class BlockContext {
 public:
  // The document's direction and language: what the root element states.
  BlockContext(Direction direction, std::string language);

  // The attributes (with a leading space) of the element for `block`.
  std::string Attributes(const Block& block) const;

  // Opens `block` as the element around what is rendered next, until Leave.
  void Enter(const Block& block);
  void Leave();

 private:
  struct Frame {
    Direction direction;
    std::string language;
  };
  Frame Resolve(const Block& block) const;
  std::vector<Frame> frames_;
};

}  // namespace doc
