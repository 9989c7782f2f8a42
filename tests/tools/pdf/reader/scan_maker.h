// Scanned PDFs for the tests: pages of a born-digital fixture drawn in gray,
// turned and skewed as a careless scanner leaves them, each stored as the
// one image of a page of a new PDF with nothing else on it (no text).
#pragma once

#include <string>
#include <vector>

namespace pdf::testing {

struct ScannedPage {
  int source_page = 0;
  int quarter_turns = 0;   // clockwise
  float skew_degrees = 0;  // clockwise
};

struct ScanInfo {
  std::string title, creator, language;  // Info's /Title, /Creator; the catalogue's /Lang
};

// Writes the scan of `source` to `path`, its pages drawn at `dpi`.
void WriteScan(const std::string& source, const std::vector<ScannedPage>& pages,
               const std::string& path, float dpi = 300, const ScanInfo& info = {});

// Writes a one-page scan of a photograph without text: soft shades.
void WritePhotographScan(const std::string& path);

}  // namespace pdf::testing
