// DocToEpub.exe on generated DOCX documents of 10, 100 and 1000 pages with
// text, lists, tables and images. Each conversion runs as its own process, as
// the program runs it; reports wall time, pages per second and peak memory.
//   doc_to_epub_bench PATH/TO/DocToEpub.exe [pages...]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document_io.h"
#include "tiny_png.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWordsPerPage = 420;

class Words {
 public:
  std::string Sentence(int words) {
    static const char* kVocabulary[] = {
        "river",   "stone",   "morning", "letter",  "quiet",   "harbour", "window",  "garden",
        "slowly",  "across",  "because", "evening", "market",  "travel",  "bright",  "winter",
        "distant", "answer",  "measure", "follow",  "between", "village", "careful", "history",
        "simple",  "kitchen", "railway", "season",  "narrow",  "return"};
    std::string text;
    for (int i = 0; i < words; ++i) {
      state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
      text += kVocabulary[(state_ >> 33) % 30];
      text += i + 1 == words ? ". " : " ";
    }
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
  }

 private:
  unsigned long long state_ = 42;
};

doc::Block Para(std::string text) {
  return doc::Block{doc::Paragraph{{doc::MakeText(std::move(text))}}};
}

doc::Document Generate(int pages) {
  doc::Document d;
  d.metadata.title = "Benchmark of " + std::to_string(pages) + " pages";
  d.images["figure"] = doc::ImageData{"image/png", doc_test::TinyPng(320, 200)};
  Words words;
  for (int page = 1; page <= pages; ++page) {
    if (page % 10 == 1)
      d.blocks.push_back(
          doc::Block{doc::Heading{1, {doc::MakeText("Chapter " + std::to_string(page / 10 + 1))}}});
    d.blocks.push_back(
        doc::Block{doc::Heading{2, {doc::MakeText("Section " + std::to_string(page))}}});
    int budget = kWordsPerPage;
    for (int p = 0; p < 4; ++p, budget -= 80)
      d.blocks.push_back(Para(words.Sentence(40) + words.Sentence(40)));
    doc::List list{doc::ListStyle::kDecimal, 1, {}};
    for (int i = 0; i < 4; ++i, budget -= 10)
      list.items.push_back(doc::ListItem{{Para(words.Sentence(10))}});
    d.blocks.push_back(doc::Block{list});
    doc::Table table;
    for (int r = 0; r < 4; ++r) {
      doc::TableRow row{{}, r == 0};
      for (int c = 0; c < 3; ++c, budget -= 2)
        row.cells.push_back(doc::TableCell{{Para(words.Sentence(2))}, 1, 1});
      table.rows.push_back(row);
    }
    d.blocks.push_back(doc::Block{table});
    if (page % 5 == 0)
      d.blocks.push_back(doc::Block{doc::Image{"figure", "Figure " + std::to_string(page), 0, 0}});
    if (budget > 0) d.blocks.push_back(Para(words.Sentence(budget)));
    d.blocks.push_back(doc::Block{doc::PageBreak{std::to_string(page)}});
  }
  return d;
}

struct Measured {
  int exit_code;
  double seconds;      // wall time
  double cpu_seconds;  // user and system time: what the run costs on a busy machine
  double peak_mb;
};

Measured RunConversion(const fs::path& tool, const fs::path& input, const fs::path& output) {
  std::string tool_arg = tool.string(), in_arg = input.string(), out_arg = output.string();
  char* argv[] = {tool_arg.data(), in_arg.data(), out_arg.data(), nullptr};
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return {-1, 0, 0, 0};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds, cpu, usage.ru_maxrss / 1024.0};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: doc_to_epub_bench PATH/TO/DocToEpub.exe [pages...]\n");
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10, 100, 1000};
  fs::path folder = fs::temp_directory_path() / ("doc-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::printf("%8s %10s %10s %10s %10s %12s %10s\n", "pages", "docx MB", "epub MB", "wall s",
              "cpu s", "pages/s", "peak MB");
  int failures = 0;
  for (int pages : sizes) {
    fs::path docx = folder / (std::to_string(pages) + ".docx"),
             epub = folder / (std::to_string(pages) + ".epub");
    doc::WriteDocument(Generate(pages), docx, doc::OutputFormat::kDocx);
    Measured best{0, 1e9, 0, 0};
    for (int run = 0; run < 3; ++run) {  // best of three: the machine is shared
      Measured m = RunConversion(argv[1], docx, epub);
      if (m.exit_code != 0) {
        std::fprintf(stderr, "conversion of %d pages failed with exit code %d\n", pages,
                     m.exit_code);
        ++failures;
        break;
      }
      if (m.seconds < best.seconds) best = m;
    }
    std::printf("%8d %10.2f %10.2f %10.3f %10.3f %12.0f %10.1f\n", pages,
                fs::file_size(docx) / 1048576.0,
                fs::exists(epub) ? fs::file_size(epub) / 1048576.0 : 0.0, best.seconds,
                best.cpu_seconds, pages / best.seconds, best.peak_mb);
  }
  fs::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
