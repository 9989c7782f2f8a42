/*
 * Converts legacy 8-bit and multibyte text to UTF-8 through iconv. Code page numbers and charset
 * labels are first mapped to iconv names. CodePageDecoder caches one converter per name, including
 * failed opens, so each set is opened at most once per decoder. Convert resets the converter's
 * shift state before it runs, because converters are shared between calls. Each invalid byte
 * becomes one replacement sequence, and conversion goes on after it. CodePageOfCharset maps RTF
 * and Word font charsets to code page numbers.
 */
#include "code_page.h"

#include <iconv.h>
#include <algorithm>
#include <cctype>
#include <cerrno>

namespace doc {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";
constexpr std::size_t kMaxNameLength = 40;
// iconv_open returns this value on failure. The cache stores it to record that a name has no
// converter.
iconv_t const kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The iconv name of a Windows code page number.
std::string IconvNameOfCodePage(int code_page) {
  // Numbers not listed here mostly become "CP" plus the number, so 1251 gives "CP1251".
  switch (code_page) {
    case 65001:
      return "UTF-8";
    case 10000:
      return "MACINTOSH";
    case 10007:
      return "MAC-CYRILLIC";
    case 20127:
      return "ASCII";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 20932:
      return "EUC-JP";
    case 51949:
      return "CP949";
    case 54936:
      return "GB18030";
    case 28605:
      return "ISO-8859-15";
    default:
      break;
  }
  // For example, 28595 gives ISO-8859-5.
  if (code_page >= 28591 && code_page <= 28599)
    return "ISO-8859-" + std::to_string(code_page - 28590);
  return "CP" + std::to_string(code_page);
}

// The iconv name of a character set label as web pages and XML files write
// it. Labels that browsers read as another set are read as browsers do
// (ISO-8859-1 is Windows-1252 to every browser).
std::optional<std::string> IconvNameOfLabel(std::string_view label) {
  std::string name = Lower(label);
  // Labels longer than kMaxNameLength, or empty ones, are refused before any lookup.
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  // Only names iconv takes as plain names: no option suffixes, no paths.
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
        c != ':')
      return std::nullopt;
  }
  if (name == "iso-8859-1" || name == "latin1" || name == "us-ascii" || name == "ascii" ||
      name == "iso8859-1" || name == "l1" || name == "cp819")
    return "CP1252";
  if (name == "shift_jis" || name == "sjis" || name == "x-sjis" || name == "ms_kanji")
    return "CP932";
  if (name == "gb2312" || name == "gbk" || name == "x-gbk") return "GBK";
  if (name == "euc-kr" || name == "ks_c_5601-1987") return "CP949";
  if (name == "big5") return "CP950";
  if (name == "x-mac-roman" || name == "macintosh" || name == "mac") return "MACINTOSH";
  // For example, "windows-1251" gives "CP1251" and "x-cp1250" gives "CP1250".
  if (name.rfind("windows-", 0) == 0) return "CP" + name.substr(8);
  if (name.rfind("x-cp", 0) == 0) return "CP" + name.substr(4);
  // Any other allowed label is passed to iconv lowercased, so "UTF-8" is asked for as "utf-8".
  return name;
}

}  // namespace

CodePageDecoder::~CodePageDecoder() {
  for (auto& [name, converter] : converters_) {
    // Failed opens are cached as kNoConverter but were never opened, so they must not be closed.
    if (converter != kNoConverter) iconv_close(static_cast<iconv_t>(converter));
  }
}

void* CodePageDecoder::Converter(const std::string& iconv_name) {
  auto known = converters_.find(iconv_name);
  // A cached failure answers null at once, without calling iconv_open again.
  if (known != converters_.end()) return known->second == kNoConverter ? nullptr : known->second;
  iconv_t converter = iconv_open("UTF-8", iconv_name.c_str());
  converters_[iconv_name] = converter;
  return converter == kNoConverter ? nullptr : converter;
}

std::string CodePageDecoder::Convert(void* converter, std::string_view bytes) {
  iconv_t cd = static_cast<iconv_t>(converter);
  // Resets the converter's shift state, which may be left over from the last text it converted.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  // Each pass fills the buffer at most once. When the output does not fit, iconv stops with E2BIG
  // and the loop appends what was produced and goes on.
  std::string buffer(bytes.size() * 3 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* to = buffer.data();
    std::size_t to_left = buffer.size();
    std::size_t result = iconv(cd, &in, &in_left, &to, &to_left);
    // The output is appended before the result is checked, so the text converted before an error
    // is kept.
    out.append(buffer.data(), buffer.size() - to_left);
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or cut-off sequence: one byte stands for it.
    out += kReplacement;
    // Skips the one byte at fault and resets the state, so conversion resumes at the next byte.
    ++in;
    --in_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // A stateful set (ISO-2022-JP) may owe its final bytes.
  char* to = buffer.data();
  std::size_t to_left = buffer.size();
  iconv(cd, nullptr, nullptr, &to, &to_left);
  out.append(buffer.data(), buffer.size() - to_left);
  return out;
}

std::string CodePageDecoder::Decode(std::string_view bytes, int code_page) {
  if (bytes.empty()) return {};
  void* converter = Converter(IconvNameOfCodePage(code_page));
  // An iconv name with no converter falls back to Windows-1252.
  if (converter == nullptr) converter = Converter(IconvNameOfCodePage(kWindowsLatin1));
  return Convert(converter, bytes);
}

std::optional<std::string> CodePageDecoder::DecodeNamed(std::string_view bytes,
                                                        std::string_view charset) {
  std::optional<std::string> name = IconvNameOfLabel(charset);
  if (!name) return std::nullopt;
  // Unlike Decode, this has no fallback: an unknown label or a missing converter gives nothing.
  void* converter = Converter(*name);
  if (converter == nullptr) return std::nullopt;
  return Convert(converter, bytes);
}

// For example, charset 204 gives 1251. Charsets not listed, such as 2, give 0.
int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0:
      return 1252;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:  // PC 437
    case 255:  // the OEM set, which is 437 on most systems
      return 437;
    default:
      return 0;
  }
}

}  // namespace doc
