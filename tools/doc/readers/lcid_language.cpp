/*
 * Maps a Windows language identifier to a BCP 47 tag in two steps. The first is an exact lookup in
 * kLcids, a table of full identifiers kept in ascending order for binary search. Failing that, a
 * linear scan of kPrimaryLanguages matches the identifier's low ten bits. An identifier matching
 * neither gives an empty string.
 */
#include "lcid_language.h"

#include <algorithm>
#include <iterator>

namespace doc {
namespace {

// One row shape serves both tables: in kLcids lcid is a full identifier, in kPrimaryLanguages only
// its low ten bits.
struct LcidTag {
  int lcid;
  const char* tag;
};

// Sorted by identifier.
constexpr LcidTag kLcids[] = {
    {1025, "ar-SA"},      {1026, "bg-BG"},      {1027, "ca-ES"}, {1028, "zh-TW"},  {1029, "cs-CZ"},
    {1030, "da-DK"},      {1031, "de-DE"},      {1032, "el-GR"}, {1033, "en-US"},  {1034, "es-ES"},
    {1035, "fi-FI"},      {1036, "fr-FR"},      {1037, "he-IL"}, {1038, "hu-HU"},  {1039, "is-IS"},
    {1040, "it-IT"},      {1041, "ja-JP"},      {1042, "ko-KR"}, {1043, "nl-NL"},  {1044, "nb-NO"},
    {1045, "pl-PL"},      {1046, "pt-BR"},      {1048, "ro-RO"}, {1049, "ru-RU"},  {1050, "hr-HR"},
    {1051, "sk-SK"},      {1052, "sq-AL"},      {1053, "sv-SE"}, {1054, "th-TH"},  {1055, "tr-TR"},
    {1056, "ur-PK"},      {1057, "id-ID"},      {1058, "uk-UA"}, {1059, "be-BY"},  {1060, "sl-SI"},
    {1061, "et-EE"},      {1062, "lv-LV"},      {1063, "lt-LT"}, {1065, "fa-IR"},  {1066, "vi-VN"},
    {1067, "hy-AM"},      {1069, "eu-ES"},      {1071, "mk-MK"}, {1078, "af-ZA"},  {1079, "ka-GE"},
    {1081, "hi-IN"},      {1086, "ms-MY"},      {1087, "kk-KZ"}, {1089, "sw-KE"},  {1106, "cy-GB"},
    {1110, "gl-ES"},      {2052, "zh-CN"},      {2055, "de-CH"}, {2057, "en-GB"},  {2058, "es-MX"},
    {2060, "fr-BE"},      {2064, "it-CH"},      {2067, "nl-BE"}, {2068, "nn-NO"},  {2070, "pt-PT"},
    {2074, "sr-Latn-RS"}, {3076, "zh-HK"},      {3079, "de-AT"}, {3081, "en-AU"},  {3082, "es-ES"},
    {3084, "fr-CA"},      {3098, "sr-Cyrl-RS"}, {4100, "zh-SG"}, {4105, "en-CA"},  {4108, "fr-CH"},
    {5129, "en-NZ"},      {6153, "en-IE"},      {7177, "en-ZA"}, {11274, "es-AR"}, {16393, "en-IN"},
};

// The primary language (the low ten bits of an id).
constexpr LcidTag kPrimaryLanguages[] = {
    {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"},
    {0x07, "de"}, {0x08, "el"}, {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"},
    {0x0D, "he"}, {0x0E, "hu"}, {0x0F, "is"}, {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"},
    {0x13, "nl"}, {0x14, "no"}, {0x15, "pl"}, {0x16, "pt"}, {0x17, "rm"}, {0x18, "ro"},
    {0x19, "ru"}, {0x1A, "hr"}, {0x1B, "sk"}, {0x1C, "sq"}, {0x1D, "sv"}, {0x1E, "th"},
    {0x1F, "tr"}, {0x20, "ur"}, {0x21, "id"}, {0x22, "uk"}, {0x23, "be"}, {0x24, "sl"},
    {0x25, "et"}, {0x26, "lv"}, {0x27, "lt"}, {0x29, "fa"}, {0x2A, "vi"}, {0x2B, "hy"},
    {0x2C, "az"}, {0x2D, "eu"}, {0x2F, "mk"}, {0x36, "af"}, {0x37, "ka"}, {0x38, "fo"},
    {0x39, "hi"}, {0x3A, "mt"}, {0x3C, "ga"}, {0x3E, "ms"}, {0x3F, "kk"}, {0x41, "sw"},
    {0x43, "uz"}, {0x45, "bn"}, {0x46, "pa"}, {0x47, "gu"}, {0x49, "ta"}, {0x4A, "te"},
    {0x4B, "kn"}, {0x4C, "ml"}, {0x4E, "mr"}, {0x52, "cy"}, {0x56, "gl"}, {0x5E, "am"},
};

}  // namespace

std::string LanguageOfLcid(int lcid) {
  // lower_bound relies on kLcids staying sorted by lcid; a row out of order can make a listed
  // identifier miss and fall through to its language alone. Both 1034 and 3082 give "es-ES".
  auto it = std::lower_bound(std::begin(kLcids), std::end(kLcids), lcid,
                             [](const LcidTag& entry, int id) { return entry.lcid < id; });
  if (it != std::end(kLcids) && it->lcid == lcid) return it->tag;
  // A region we do not list: its language alone.
  int primary = lcid & 0x3FF;
  // A plain linear scan, so this table needs no particular order.
  for (const LcidTag& language : kPrimaryLanguages) {
    if (language.lcid == primary) return language.tag;
  }
  // Empty for 0, for 1024, and for any identifier whose low ten bits are in neither table.
  return {};
}

}  // namespace doc
