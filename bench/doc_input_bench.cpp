// A Word 97-2003 (.doc) document of 10, 100 and 1000 pages (headings,
// paragraphs, lists, tables and pictures, as the DOCX benchmark makes them)
// through both tools as "Start Converting" runs them: the PDF tool reads the
// .doc into the intermediate document, DocToEpub.exe makes the EPUB. Also
// DocToEpub.exe on the .doc directly. Each run is its own process; reports
// wall and CPU time and peak memory, best of three.
//   doc_input_bench BUILD_DIR [pages...]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tiny_png.h"
#include "word_file_maker.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using doc_test::Sprm;
using doc_test::Sprm16;
using doc_test::Sprm8;
using doc_test::U16;
using doc_test::U32;

constexpr int kWordsPerPage = 420;

class Words {
 public:
  std::u16string Sentence(int words) {
    static const char16_t* kVocabulary[] = {
        u"river",   u"stone",   u"morning", u"letter",  u"quiet",   u"harbour",
        u"window",  u"garden",  u"slowly",  u"across",  u"because", u"evening",
        u"market",  u"travel",  u"bright",  u"winter",  u"distant", u"answer",
        u"measure", u"follow",  u"between", u"village", u"careful", u"history",
        u"simple",  u"kitchen", u"railway", u"season",  u"narrow",  u"return"};
    std::u16string text;
    for (int i = 0; i < words; ++i) {
      state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
      text += kVocabulary[(state_ >> 33) % 30];
      text += i + 1 == words ? u". " : u" ";
    }
    text[0] = static_cast<char16_t>(text[0] - u'a' + u'A');
    return text;
  }

 private:
  unsigned long long state_ = 42;
};

// Builds the text paragraph by paragraph, with the paragraph sprms of each.
class Writer {
 public:
  void Paragraph(const std::u16string& text, std::uint16_t style = 0, std::string sprms = "",
                 char16_t mark = u'\r') {
    file_parts.text += text;
    file_parts.paragraphs.push_back(
        {static_cast<std::uint32_t>(file_parts.text.size()), style, sprms});
    file_parts.text += mark;
  }
  doc_test::WordFileParts file_parts;
};

std::string Generate(int pages) {
  Writer w;
  Words words;
  const std::string in_table = Sprm8(0x2416, 1);
  std::string row(1, '\3');
  for (int edge : {0, 3000, 6000, 9000}) row += U16(static_cast<std::uint16_t>(edge));
  row += std::string(3 * 20, '\0');
  const std::string picture =
      doc_test::InlinePictureData(doc_test::TinyPng(320, 200), u"", 4800, 3000);
  for (int page = 1; page <= pages; ++page) {
    if (page % 10 == 1) w.Paragraph(u"Chapter " + std::u16string(1, u'0' + page / 10 % 10), 2);
    w.Paragraph(u"Section", 3);
    int budget = kWordsPerPage;
    for (int p = 0; p < 4; ++p, budget -= 80) w.Paragraph(words.Sentence(40) + words.Sentence(40));
    for (int i = 0; i < 4; ++i, budget -= 10)
      w.Paragraph(words.Sentence(10), 0, Sprm16(0x460B, 1) + Sprm8(0x260A, 0));
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 3; ++c, budget -= 2) w.Paragraph(words.Sentence(2), 0, in_table, u'\a');
      w.Paragraph(u"", 0, in_table + Sprm8(0x2417, 1) + Sprm(0xD608, row) + Sprm8(0x3404, r == 0),
                  u'\a');
    }
    if (page % 5 == 0) {
      std::uint32_t at = static_cast<std::uint32_t>(w.file_parts.text.size());
      w.file_parts.characters.push_back({at, at + 1, Sprm8(0x0855, 1) + Sprm(0x6A03, U32(0))});
      w.Paragraph(u"\x01");
    }
    if (budget > 0) w.Paragraph(words.Sentence(budget));
    w.Paragraph(u"\x0C");
  }
  w.file_parts.tables[1] =
      doc_test::StyleSheet({{"heading 1", 1, 1, 0, "", ""}, {"heading 2", 2, 1, 0, "", ""}});
  auto [lists, overrides] = doc_test::ListTables({{{{0, 1}}, {}, 0}});
  w.file_parts.tables[73] = lists;
  w.file_parts.tables[74] = overrides;
  w.file_parts.other_streams.emplace_back("Data", picture);
  return doc_test::MakeWordFile(w.file_parts);
}

struct Measured {
  int exit_code = -1;
  double seconds = 0, cpu_seconds = 0, peak_mb = 0;
};

Measured Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Measured m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peak_mb = usage.ru_maxrss / 1024.0;
  m.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

// The best of three runs: the machine is shared.
Measured Best(const std::vector<std::string>& args) {
  Measured best;
  best.seconds = 1e9;
  for (int run = 0; run < 3; ++run) {
    Measured m = Run(args);
    if (m.exit_code != 0) return m;
    if (m.seconds < best.seconds) best = m;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: doc_input_bench BUILD_DIR [pages...]\n");
    return 2;
  }
  fs::path build = argv[1];
  std::string pdf_tool = (build / "tools/pdf/doctopdf-3rdparty.exe").string();
  std::string epub_tool = (build / "tools/doc/DocToEpub.exe").string();
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10, 100, 1000};
  fs::path folder = fs::temp_directory_path() / ("doc-input-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::printf("%6s %8s | %-24s | %-24s | %-24s\n", "pages", "doc MB", "PDF tool: .doc -> DOCX",
              "DocToEpub: DOCX -> EPUB", "DocToEpub: .doc -> EPUB");
  std::printf("%6s %8s | %7s %7s %8s | %7s %7s %8s | %7s %7s %8s\n", "", "", "wall s", "cpu s",
              "peak MB", "wall s", "cpu s", "peak MB", "wall s", "cpu s", "peak MB");
  int failures = 0;
  for (int pages : sizes) {
    std::string name = std::to_string(pages);
    fs::path source = folder / (name + ".doc"),
             intermediate = folder / (name + "-intermediate.doc");
    fs::path epub = folder / (name + ".epub"), direct = folder / (name + "-direct.epub");
    {
      std::FILE* out = std::fopen(source.c_str(), "wb");
      std::string bytes = Generate(pages);
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    Measured steps[3] = {
        Best({pdf_tool, "--src=" + source.string(), "--mode=1", "--dest=" + intermediate.string()}),
        Best({epub_tool, intermediate.string(), epub.string()}),
        Best({epub_tool, source.string(), direct.string()})};
    std::printf("%6d %8.2f", pages, fs::file_size(source) / 1048576.0);
    for (const Measured& m : steps) {
      if (m.exit_code != 0) ++failures;
      std::printf(" | %7.3f %7.3f %8.1f", m.seconds, m.cpu_seconds, m.peak_mb);
    }
    std::printf("  (both tools: %.3f s)\n", steps[0].seconds + steps[1].seconds);
  }
  fs::remove_all(folder);
  if (failures) std::fprintf(stderr, "%d conversions failed\n", failures);
  return failures == 0 ? 0 : 1;
}
