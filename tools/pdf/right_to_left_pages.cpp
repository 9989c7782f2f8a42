#include "right_to_left_pages.h"

#include "text_direction.h"

namespace pdf {

namespace {

void Mirror(Box& box, float width) {
  float x0 = box.x0;
  box.x0 = width - box.x1;
  box.x1 = width - x0;
}

void Mirror(std::vector<Line>& lines, float width) {
  for (Line& line : lines) {
    Mirror(line.box, width);
    for (Span& span : line.spans) Mirror(span.box, width);
  }
}

}  // namespace

bool RunsRightToLeft(const Page& page) {
  doc::LetterCount count;
  for (const Line& line : page.lines) {
    for (const Span& span : line.spans) count.Add(span.text);
  }
  return count.Main() == doc::Direction::kRightToLeft;
}

void MirrorRightToLeftPages(std::vector<Page>& pages) {
  for (Page& page : pages) {
    if (!RunsRightToLeft(page)) continue;
    float width = page.box.x1;
    Mirror(page.lines, width);
    for (PageImage& image : page.images) Mirror(image.box, width);
    for (Shape& shape : page.shapes) Mirror(shape.box, width);
    for (PageNote& note : page.notes) Mirror(note.lines, width);
  }
}

}  // namespace pdf
