// The passes on text of other scripts: right-to-left pages read as their
// mirror image, and lines of scripts without spaces joined without one.
#include <gtest/gtest.h>

#include "document_builder.h"
#include "model_text.h"
#include "reader/line_maker.h"
#include "reading_order.h"
#include "right_to_left_pages.h"

namespace pdf {
namespace {

using testing::MakeLine;
using testing::Texts;

TEST(RightToLeftPages, ColumnsReadFromTheRight) {
  // Two columns of Arabic lines and a Latin page beside; only the Arabic
  // page is mirrored, and its right-hand column comes first.
  Page arabic;
  arabic.box = {0, 0, 600, 800};
  for (int i = 0; i < 6; ++i) {
    float y = 100 + 14.0f * static_cast<float>(i);
    arabic.lines.push_back(MakeLine("عمود أيسر سطر " + std::to_string(i), 60, y));
    arabic.lines.push_back(MakeLine("عمود أيمن سطر " + std::to_string(i), 330, y));
  }
  Page latin;
  latin.box = arabic.box;
  latin.lines = {MakeLine("A left-to-right page", 60, 100)};
  std::vector<Page> pages = {arabic, latin};
  MirrorRightToLeftPages(pages);
  EXPECT_TRUE(RunsRightToLeft(pages[0]));
  EXPECT_FLOAT_EQ(pages[1].lines[0].box.x0, 60);
  std::vector<std::string> order = Texts(OrderPage(pages[0].lines));
  ASSERT_EQ(order.size(), 12u);
  EXPECT_EQ(order[0], "عمود أيمن سطر 0");
  EXPECT_EQ(order[6], "عمود أيسر سطر 0");
}

TEST(ScriptLineJoins, ALineBreakBetweenCharactersOfScriptsWithoutSpacesIsNoSpace) {
  struct Case {
    const char* first;
    const char* second;
    const char* joined;
  } cases[] = {
      {"パーティションではサポートさ", "れません。", "パーティションではサポートされません。"},
      {"遷移テーブルを使用する", "ROWトリガは", "遷移テーブルを使用する ROWトリガは"},
      {"버전을 알 수", "없습니다", "버전을 알 수 없습니다"},
      {"ภาษาไทย", "เขียนติดกัน", "ภาษาไทยเขียนติดกัน"},
      {"plain English", "text", "plain English text"},
  };
  for (const Case& c : cases) {
    TextBlock b;
    b.lines = {MakeLine(c.first, 40, 100), MakeLine(c.second, 40, 112)};
    std::vector<TextBlock> blocks = {b};
    HyphenationHabit habit = LearnHyphenationHabit(blocks);
    PdfContent content;
    content.pages.resize(1);
    doc::Document d = BuildDocument(blocks, {}, content, habit);
    ASSERT_FALSE(d.blocks.empty());
    auto* p = std::get_if<doc::Paragraph>(&d.blocks.back().content);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(doc::PlainText(p->content), c.joined);
  }
}

}  // namespace
}  // namespace pdf
