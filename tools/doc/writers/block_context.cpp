/*
 * Keeps a stack of frames, each the direction and language of an open element, with the document's
 * frame at the bottom. Attributes compares a block's resolved frame with the top frame, and Enter
 * pushes that frame. Each Enter must be paired with a Leave.
 */
#include "block_context.h"

#include "../language_guess.h"
#include "../text_direction.h"
#include "../xml_text.h"

namespace doc {

BlockContext::BlockContext(Direction direction, std::string language) {
  // kAuto becomes left to right, so no frame is ever kAuto and Resolve can always inherit.
  frames_.push_back({direction == Direction::kRightToLeft ? direction : Direction::kLeftToRight,
                     std::move(language)});
}

BlockContext::Frame BlockContext::Resolve(const Block& block) const {
  const Frame& around = frames_.back();
  Direction direction = DirectionOf(block);
  return {direction == Direction::kAuto ? around.direction : direction,
          block.language.empty() ? around.language : block.language};
}

std::string BlockContext::Attributes(const Block& block) const {
  const Frame& around = frames_.back();
  Frame own = Resolve(block);
  std::string out;
  if (own.direction == Direction::kRightToLeft) {
    out += " dir=\"rtl\"";
  } else if (around.direction == Direction::kRightToLeft) {
    out += " dir=\"ltr\"";
  }
  // A regional variant of the language around says nothing new.
  if (PrimaryLanguage(own.language) != PrimaryLanguage(around.language)) {
    std::string tag = XmlEscaped(own.language);
    out += " lang=\"" + tag + "\" xml:lang=\"" + tag + "\"";
  }
  return out;
}

void BlockContext::Enter(const Block& block) {
  frames_.push_back(Resolve(block));
}

void BlockContext::Leave() {
  // The document's frame stays, even on an unmatched Leave.
  if (frames_.size() > 1) frames_.pop_back();
}

}  // namespace doc
