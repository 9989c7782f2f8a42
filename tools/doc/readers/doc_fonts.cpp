#include "doc_fonts.h"

#include "docx_styles.h"
#include "legacy_text.h"

namespace doc {

std::vector<bool> ReadMonospaceFonts(const ByteView& table) {
  std::vector<bool> monospace;
  if (table.size() < 4) return monospace;
  std::size_t count = table.U16(0);
  std::size_t at = 4;  // after the count and the (unused) size of extra data
  for (std::size_t i = 0; i < count; ++i) {
    // Each entry (FFN) counts its own size less one; the name starts at 40.
    ByteView entry = table.Sub(at, std::size_t{table.U8(at)} + 1);
    at += entry.size();
    std::string name;
    if (entry.size() > 40)
      name = Utf16LeToUtf8(entry.Sub(40, (entry.size() - 40) & ~std::size_t{1}).bytes());
    monospace.push_back(IsMonospaceFont(name.substr(0, name.find('\0'))));
  }
  return monospace;
}

}  // namespace doc
