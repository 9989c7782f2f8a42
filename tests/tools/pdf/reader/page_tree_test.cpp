#include "reader/page_tree.h"

#include <gtest/gtest.h>

#include "reader/mupdf_session.h"

namespace pdf {
namespace {

TEST(CountPages, TheStatedCountButNeverMoreThanTheTreeHolds) {
  struct Case {
    const char* file;
    int pages;
  } cases[] = {
      {"report.pdf", 3},
      {"hostile/huge_page_count.pdf", 2},  // claims 1.4 billion
      {"hostile/page_tree_cycle.pdf", 1},  // an inner node lists the root
      {"hostile/missing_page.pdf", 3},     // the second is no page: MuPDF fails to load it
      {"hostile/no_pages.pdf", 0},
  };
  MupdfSession session;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OpenDocument doc(session.context(), std::string(PDF_FIXTURES) + "/" + c.file);
    EXPECT_EQ(CountPages(session.context(), doc.pdf()), c.pages);
  }
}

}  // namespace
}  // namespace pdf
