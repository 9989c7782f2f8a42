#include "app/app_title.h"

#include <gtest/gtest.h>

#include "app/help.h"
#include "platform/fakes/fake_services.h"

namespace qv {
namespace {

TEST(ApplicationTitle, DropsTheLastWordAtLeastOnceAndUntilFortyCharacters) {
  struct Case {
    const char* name;
    const char* title;
  };
  const Case cases[] = {
      {"Quillvane Software", "Quillvane"},
      {"Quillvane", "Quillvane"},
      {"Quillvane Book Software", "Quillvane Book"},
      // 49 characters, then 43: two words go.
      {"Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel",
       "Alpha Bravo Charlie Delta Echo Foxtrot"},
      {"Alpha Bravo Charlie Delta Echo Foxtrot X Hotel",
       "Alpha Bravo Charlie Delta Echo Foxtrot X"},
      // A first word over 40 characters cannot be cut at a space.
      {"Supercalifragilisticexpialidocious-Converter-Deluxe Software",
       "Supercalifragilisticexpialidocious-Conve"},
      {"Éditions Numériques Quillvane", "Éditions Numériques"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationTitleFor(c.name), c.title) << c.name;
}

TEST(ApplicationTitle, BecomesTheCaptionOfInformationalMessages) {
  FakeMessageBoxes messages;
  SetAppTitle(messages);
  ShowHelp(messages);

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Quillvane");
  EXPECT_EQ(messages.shown[0].text,
            "This software requires that you reduce your User Account Control settings. Please go "
            "to 'Start' > 'Change User Account Control settings' > 'Never notify' > 'OK'.");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
}

}  // namespace
}  // namespace qv
