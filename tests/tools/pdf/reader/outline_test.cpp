#include "reader/outline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "reader/mupdf_session.h"

namespace pdf {
namespace {

namespace fs = std::filesystem;

// A one-page PDF whose outline nests `depth` entries, each the only child
// of the one before, titled by their level. No cross-reference table: MuPDF
// finds the objects by reading the file through.
void WriteDeepOutline(const fs::path& path, int depth) {
  std::ofstream out(path, std::ios::binary);
  out << "%PDF-1.7\n"
      << "1 0 obj << /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >> endobj\n"
      << "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      << "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
      << "4 0 obj << /Type /Outlines /First 5 0 R >> endobj\n";
  for (int i = 0; i < depth; ++i) {
    out << 5 + i << " 0 obj << /Title (" << i + 1 << ") /Dest [3 0 R /Fit]";
    if (i + 1 < depth) out << " /First " << 6 + i << " 0 R";
    out << " >> endobj\n";
  }
  out << "trailer << /Root 1 0 R >>\n%%EOF\n";
}

TEST(ReadOutline, ADeepOutlineIsReadToABoundedDepthWithoutRecursion) {
  // Deep enough that reading it by recursion overflows the stack.
  fs::path path = fs::temp_directory_path() / "quillvane-deep-outline.pdf";
  WriteDeepOutline(path, 100000);
  MupdfSession session;
  std::vector<OutlineEntry> outline;
  {
    OpenDocument doc(session.context(), path.string());
    outline = ReadOutline(session.context(), doc.pdf());
  }
  fs::remove(path);
  ASSERT_EQ(outline.size(), static_cast<size_t>(kMaxOutlineDepth));
  for (int i = 0; i < kMaxOutlineDepth; ++i) {
    EXPECT_EQ(outline[i].title, std::to_string(i + 1));
    EXPECT_EQ(outline[i].level, i + 1);
    EXPECT_EQ(outline[i].page, 0);
  }
}

}  // namespace
}  // namespace pdf
