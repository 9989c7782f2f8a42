// The main of a fuzz target outside a fuzzing build: runs the target once on
// each file named, and on each file in each folder named, so that the normal
// and sanitizer builds keep the targets compiling and replay their seeds and
// the inputs that once found a fault. Options (arguments starting with '-',
// libFuzzer's) are ignored, so both builds take the same command line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

void RunOn(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    fs::path named = argv[i];
    if (named.string().starts_with('-')) continue;
    std::vector<fs::path> files;
    if (fs::is_directory(named)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(named)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(named);
    }
    for (const fs::path& file : files) {
      RunOn(file);
      ++count;
    }
  }
  std::cout << "ran " << count << " inputs\n";
  return count > 0 ? 0 : 1;
}
