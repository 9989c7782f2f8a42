// doctopdf-3rdparty.exe --src="IN" --mode=1 --dest="NAME.doc"
#include <cstdlib>
#include <iostream>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "tool_run.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Blocks up to 32 MB come from the heap, not from fresh mappings: the page
  // passes take and free such blocks page after page, and every fresh
  // mapping costs a page fault per 4 KB touched (a quarter of the faults of
  // a 60-page document went to it).
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
  // QUILLVANE_PDF_THREADS limits the page threads (benchmarks compare one
  // thread with all of them); the result is the same either way.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (const char* t = std::getenv("QUILLVANE_PDF_THREADS"); t && std::atoi(t) > 0) {
    threads = std::atoi(t);
  }
  return pdf::RunTool(std::vector<std::string>(argv + 1, argv + argc), threads, std::cerr);
}
