#include "html_charset.h"

#include <algorithm>
#include <cctype>

#include "text_decoding.h"

namespace doc {
namespace {

// Browsers look for the declaration in the first 1024 bytes; Word writes
// long style sheets before it, so a little more is searched.
constexpr std::size_t kPrescan = 16 * 1024;

// The charset named after "charset=" or "encoding=" in the start of the page.
std::string DeclaredCharset(std::string_view bytes) {
  std::string start(bytes.substr(0, kPrescan));
  std::transform(start.begin(), start.end(), start.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* key : {"charset=", "encoding="}) {
    std::size_t at = start.find(key);
    if (at == std::string::npos) continue;
    at += std::string_view(key).size();
    while (at < start.size() && (start[at] == '"' || start[at] == '\'' || start[at] == ' ')) ++at;
    std::size_t end = start.find_first_of("\"'; />\t\r\n", at);
    std::string name = start.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!name.empty()) return name;
  }
  return {};
}

}  // namespace

std::string DecodeHtml(std::string_view bytes, CodePageDecoder& decoder) {
  std::size_t mark_length = 0;
  std::string_view marked = ByteOrderMark(bytes, mark_length);
  std::string declared = marked.empty() ? DeclaredCharset(bytes) : std::string();
  // A page that says UTF-16 was read as bytes, so the declaration is wrong.
  if (!declared.empty() && declared != "utf-8" && declared.rfind("utf-16", 0) != 0 &&
      UnmarkedUtf16(bytes).empty()) {
    if (std::optional<std::string> text = decoder.DecodeNamed(bytes, declared)) return *text;
  }
  return DecodeUnknownText(bytes, decoder);
}

}  // namespace doc
