/*
 * Tests ClassicOpenResult, which packs chosen paths the way a classic multi-select open dialog
 * returns them. One path comes back whole. Several become their deepest common folder followed by
 * each path relative to it, zero-separated and in the order given, and a result too long for the
 * buffer size throws. QtNameFilters turns a classic description|pattern filter string into Qt name
 * filters.
 */
#include "platform/qt/qt_file_open_dialog.h"

#include <gtest/gtest.h>

#include "common/runtime_error.h"

namespace qv {
namespace {

using namespace std::string_literals;

TEST(ClassicOpenResult, OneFolderThenEachNameAfterAZero) {
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    std::string result;
  };
  const Case cases[] = {
      {"cancel", {}, ""},
      {"one file", {"/home/ann/In/a.pdf"}, "/home/ann/In/a.pdf"},
      {"several", {"/home/ann/In/b.pdf", "/home/ann/In/a.pdf"}, "/home/ann/In\0b.pdf\0a.pdf"s},
      {"in the root", {"/a.pdf", "/b.pdf"}, "/\0a.pdf\0b.pdf"s},
      {"across subfolders",
       {"/home/ann/In/x/a.pdf", "/home/ann/In/y/b.pdf", "/home/ann/In/c.pdf"},
       "/home/ann/In\0x/a.pdf\0y/b.pdf\0c.pdf"s},
      {"a folder name that is a prefix of another",
       {"/srv/ab/a.pdf", "/srv/abc/b.pdf"},
       "/srv\0ab/a.pdf\0abc/b.pdf"s},
  };
  // The common folder is cut at whole names, so /srv/ab and /srv/abc share only /srv.
  for (const Case& c : cases) EXPECT_EQ(ClassicOpenResult(c.paths, 30000), c.result) << c.what;
}

TEST(ClassicOpenResult, WindowsFoldersKeepOnlyARootsSeparator) {
  EXPECT_EQ(ClassicOpenResult({R"(C:\a.pdf)", R"(C:\b.pdf)"}, 30000, PathStyle::Windows),
            "C:\\\0a.pdf\0b.pdf"s);
  EXPECT_EQ(ClassicOpenResult({R"(\\srv\share\a.pdf)", R"(\\srv\share\b.pdf)"}, 30000,
                              PathStyle::Windows),
            "\\\\srv\\share\0a.pdf\0b.pdf"s);
}

TEST(ClassicOpenResult, AChoiceThatDoesNotFitIsRefused) {
  // "/in", "a.pdf", "b.pdf", each closed by a zero, and one more zero: 17.
  const std::vector<std::string> paths = {"/in/a.pdf", "/in/b.pdf"};
  // The returned string leaves out the closing zeros that the size counts: 15 characters against
  // the 17 allowed.
  EXPECT_EQ(ClassicOpenResult(paths, 17), "/in\0a.pdf\0b.pdf"s);
  try {
    ClassicOpenResult(paths, 16);
    FAIL() << "no failure";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.number(), error_number::kDialogBufferTooSmall);
  }

  std::vector<std::string> many;
  for (int i = 0; i < 3000; ++i)
    many.push_back("/home/ann/In/report-" + std::to_string(i) + ".pdf");
  // Each relative name is at least 12 characters plus its zero, so 3000 of them need over 39000.
  EXPECT_THROW(ClassicOpenResult(many, 30000), RuntimeError);
}

TEST(QtNameFilters, ClassicFilterPairsBecomeQtFilters) {
  // A description already holding parentheses is kept as it is; otherwise the patterns are added
  // in parentheses with ';' turned into spaces.
  EXPECT_EQ(QtNameFilters("PDF Files (*.pdf)|*.pdf|"), QStringList{"PDF Files (*.pdf)"});
  EXPECT_EQ(QtNameFilters("Text|*.txt;*.md|All (*.*)|*.*"),
            (QStringList{"Text (*.txt *.md)", "All (*.*)"}));
  EXPECT_EQ(QtNameFilters(""), QStringList{});
}

}  // namespace
}  // namespace qv
