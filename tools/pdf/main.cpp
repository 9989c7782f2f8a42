// doctopdf-3rdparty.exe --src="IN" --mode=1 --dest="NAME.doc"
#include <cstdlib>
#include <iostream>
#include <thread>

#include "tool_run.h"

int main(int argc, char** argv) {
  // QUILLVANE_PDF_THREADS limits the page threads (benchmarks compare one
  // thread with all of them); the result is the same either way.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (const char* t = std::getenv("QUILLVANE_PDF_THREADS"); t && std::atoi(t) > 0) {
    threads = std::atoi(t);
  }
  return pdf::RunTool(std::vector<std::string>(argv + 1, argv + argc), threads, std::cerr);
}
