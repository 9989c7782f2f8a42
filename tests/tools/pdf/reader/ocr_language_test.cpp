#include "reader/ocr_language.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

TEST(OcrLanguage, TagsNameTesseractLanguagesAndBack) {
  struct Case {
    const char* tag;
    const char* language;
  } cases[] = {
      {"fr", "fra"},
      {"fr-CA", "fra"},
      {"FR", "fra"},
      {"pt_BR", "por"},
      {"en-GB", "eng"},
      {"zh", "chi_sim"},
      {"zh-TW", "chi_tra"},
      {"zh-Hant-HK", "chi_tra"},
      {"iw", "heb"},
      {"x-klingon", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(TesseractLanguageOf(c.tag), c.language);
  }
  EXPECT_EQ(TagOfTesseractLanguage("fra"), "fr");
  EXPECT_EQ(TagOfTesseractLanguage("heb"), "he");
  EXPECT_EQ(TagOfTesseractLanguage("chi_sim"), "zh");
  EXPECT_EQ(TagOfTesseractLanguage("osd"), "");
  EXPECT_EQ(LanguageName("deu"), "German");
  EXPECT_EQ(TesseractLanguageOfScript("Hangul"), "kor");
  EXPECT_EQ(TesseractLanguageOfScript("Latin"), "");
}

TEST(OcrLanguage, TextTellsItsLanguageAmongTheCandidates) {
  const std::vector<std::string> installed = {"deu", "eng", "fra", "nld"};
  struct Case {
    const char* text;
    std::vector<std::string> candidates;
    const char* language;
  } cases[] = {
      {"Nous avons bien reçu votre lettre et nous vous remercions de votre patience pendant les "
       "travaux de la maison.",
       installed, "fra"},
      // The same French read by an English model, without its accents.
      {"Nous avons bien recu votre lettre et nous vous remercions de votre patience pendant les "
       "travaux de la maison.",
       installed, "fra"},
      {"Wir haben Ihren Brief erhalten und danken Ihnen für Ihre Geduld während der Arbeiten am "
       "Haus.",
       installed, "deu"},
      {"We have received your letter and thank you for your patience while the work on the house "
       "goes on.",
       installed, "eng"},
      {"Nous avons bien reçu votre lettre et nous vous remercions de votre patience pendant les "
       "travaux de la maison.",
       {"deu", "nld"},
       ""},
      {"Merci.", installed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GuessTextLanguage(c.text, c.candidates), c.language);
  }
}

}  // namespace
}  // namespace pdf
