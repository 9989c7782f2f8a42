// "Add All PDF File(s) In Folder" on a generated tree of 10,000 folders and
// 100,000 files, timed beside `find DIR -iname '*.pdf'` on the same tree in
// the same run. The goal is to stay within three times of find.
//
//   folder_scan_bench [TREE]   (default: $TMPDIR/qv-folder-scan-bench)
//
// The tree is generated once and kept for later runs; both are timed warm.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filelist/add_folder.h"
#include "platform/fakes/fake_platform.h"
#include "platform/posix/posix_file_system.h"

namespace {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTopFolders = 100;
constexpr int kSubFoldersEach = 99;  // 100 + 100 * 99 = 10,000 folders
constexpr int kFilesPerFolder = 10;  // 100,000 files

// Ten files a folder: six PDF names in mixed case, a lock file, three others.
void FillFolder(const fsys::path& folder) {
  static const char* const kNames[kFilesPerFolder] = {
      "report.pdf", "Scan 01.PDF", "book.Pdf",   "notes.pdf",  "draft.pdf",
      "final.pdf",  "~lock.pdf",   "readme.txt", "table.docx", "photo.jpg"};
  fsys::create_directories(folder);
  for (const char* name : kNames) std::ofstream(folder / name);
}

void GenerateTree(const fsys::path& root) {
  const fsys::path done = root / ".generated";
  if (fsys::exists(done)) return;
  fsys::remove_all(root);
  for (int top = 0; top < kTopFolders; ++top) {
    const fsys::path topFolder = root / ("folder " + std::to_string(top));
    FillFolder(topFolder);
    for (int sub = 0; sub < kSubFoldersEach; ++sub)
      FillFolder(topFolder / ("sub " + std::to_string(sub)));
  }
  std::ofstream{done};
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The click with the real file system; returns the number of items added.
size_t ScanOnce(const fsys::path& root, double& seconds) {
  qv::FakePlatform fake(qv::PathStyle::Posix);
  qv::PosixFileSystem files;
  fake.folderPicker.result = root.string();
  const Clock::time_point start = Clock::now();
  qv::AddAllPdfFilesInFolder(fake.platformWith(files), fake.controls());
  seconds = Seconds(start);
  return static_cast<size_t>(fake.list.count());
}

// find's output read through a pipe; returns the number of paths it printed.
size_t FindOnce(const fsys::path& root, double& seconds) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string program = "find", dir = root.string(), test = "-iname", pattern = "*.pdf";
  char* argv[] = {program.data(), dir.data(), test.data(), pattern.data(), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, "find", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  size_t lines = 0;
  char buffer[65536];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    lines += static_cast<size_t>(std::count(buffer, buffer + n, '\n'));
  close(pipeEnds[0]);
  if (started == 0) waitpid(pid, nullptr, 0);
  seconds = Seconds(start);
  return lines;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  const fsys::path root =
      argc > 1 ? fsys::path(argv[1]) : fsys::temp_directory_path() / "qv-folder-scan-bench";
  const Clock::time_point generating = Clock::now();
  GenerateTree(root);
  std::printf("tree: %s, %d folders, %d files (ready in %.1f s)\n", root.c_str(),
              kTopFolders * (1 + kSubFoldersEach),
              kTopFolders * (1 + kSubFoldersEach) * kFilesPerFolder, Seconds(generating));

  constexpr int kRounds = 5;
  double seconds = 0;
  size_t items = ScanOnce(root, seconds);  // warm the caches for both
  size_t paths = FindOnce(root, seconds);
  std::vector<double> scanTimes, findTimes;
  for (int round = 0; round < kRounds; ++round) {
    items = ScanOnce(root, seconds);
    scanTimes.push_back(seconds);
    paths = FindOnce(root, seconds);
    findTimes.push_back(seconds);
  }
  const double scan = Median(scanTimes), find = Median(findTimes);
  std::printf("folder scan:          %8.1f ms  (%zu items added)\n", scan * 1000, items);
  std::printf("find -iname '*.pdf':  %8.1f ms  (%zu paths)\n", find * 1000, paths);
  std::printf("ratio: %.2f (goal: 3 or less), median of %d warm rounds each\n", scan / find,
              kRounds);
  return 0;
}
