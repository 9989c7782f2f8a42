#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/form1.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/send_mouse.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using namespace std::string_literals;

void MovePointerOver(QWidget* widget) {
  const QPointF inside(2, 2);
  QMouseEvent move(QEvent::MouseMove, inside, widget->mapToGlobal(inside), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

class Form1Handlers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override { form.Form_Load(); }
  std::vector<QWidget*> buttons() const {
    return {form.PushButton1, form.PushButton2, form.PushButton3, form.PushButton4,
            form.PushButton5, form.PushButton6, form.PushButton7};
  }
  std::vector<QWidget*> plainAreas() { return {&form, form.Frame3, form.Frame4, form.Text1}; }
  int windowPointer() { return form.controls().pointer.windowPointer(); }

  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
  Form1 form{platform};
};

TEST_F(Form1Handlers, HandOverButtonsDefaultOverPlainAreas) {
  for (QWidget* button : buttons()) {
    form.controls().pointer.setWindowPointer(pointer::kDefault);
    MovePointerOver(button);
    EXPECT_EQ(windowPointer(), pointer::kCustom) << button->objectName().toStdString();
  }
  for (QWidget* area : plainAreas()) {
    form.controls().pointer.setWindowPointer(pointer::kCustom);
    MovePointerOver(area);
    EXPECT_EQ(windowPointer(), pointer::kDefault) << area->metaObject()->className();
  }
}

// The hover rule watches the pointer; the controls still get their moves.
TEST_F(Form1Handlers, ControlsStillFollowThePointerTheHoverRuleWatches) {
  form.show();
  form.controls().output.setFolderText("/home/ann/Books/");
  const QPointF left(3, form.Text1->height() / 2.0);
  const QPointF right(form.Text1->width() - 3, left.y());
  SendMouse(form.Text1, QEvent::MouseButtonPress, left, Qt::LeftButton);
  SendMouse(form.Text1, QEvent::MouseMove, right, Qt::LeftButton);
  EXPECT_EQ(form.Text1->selectedText(), "/home/ann/Books/");
  SendMouse(form.Text1, QEvent::MouseButtonRelease, right, Qt::NoButton);

  SendMouse(form.PushButton5, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
  EXPECT_TRUE(form.PushButton5->isDown());
  SendMouse(form.PushButton5, QEvent::MouseMove, QPointF(-50, -50), Qt::LeftButton);
  EXPECT_FALSE(form.PushButton5->isDown());
  EXPECT_EQ(windowPointer(), pointer::kCustom);
  SendMouse(form.PushButton5, QEvent::MouseButtonRelease, QPointF(-50, -50), Qt::NoButton);
}

TEST_F(Form1Handlers, TheHourglassSurvivesEveryHoverHandler) {
  form.controls().pointer.setWindowPointer(pointer::kBusy);
  for (QWidget* widget : buttons()) MovePointerOver(widget);
  for (QWidget* widget : plainAreas()) MovePointerOver(widget);
  EXPECT_EQ(windowPointer(), pointer::kBusy);
  EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
}

// The folder box has an I-beam of its own; the hourglass covers it too.
TEST_F(Form1Handlers, TheHourglassShowsOverTheFolderBox) {
  PointerControl& pointer = form.controls().pointer;
  EXPECT_EQ(form.Text1->cursor().shape(), Qt::IBeamCursor);
  pointer.setWindowPointer(pointer::kBusy);
  MovePointerOver(form.Text1);
  EXPECT_EQ(form.Text1->cursor().shape(), Qt::WaitCursor);
  for (QWidget* control : buttons()) EXPECT_EQ(control->cursor().shape(), Qt::WaitCursor);
  pointer.setWindowPointer(pointer::kDefault);
  EXPECT_EQ(form.Text1->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(Form1Handlers, EnterAndKeypadEnterPressTheFocusedButtonAsSpaceDoes) {
  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int presses;
  };
  const Key keys[] = {
      {Qt::Key_Return, Qt::NoModifier, false, 1},
      {Qt::Key_Enter, Qt::KeypadModifier, false, 1},
      {Qt::Key_Return, Qt::NoModifier, true, 0},  // held down: pressed once already
      {Qt::Key_A, Qt::NoModifier, false, 0},
  };
  for (QWidget* widget : buttons()) {
    auto* button = static_cast<QPushButton*>(widget);
    for (const Key& key : keys) {
      int presses = 0;
      const auto counting = QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
      QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, QString(), key.autoRepeat);
      QApplication::sendEvent(button, &press);
      QObject::disconnect(counting);
      EXPECT_EQ(presses, key.presses) << button->text().toStdString() << ", key " << key.key;
    }
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::sendEvent(form.PushButton4, &enter);
  EXPECT_THAT(fake.messages.shown.back().text, ::testing::StartsWith("This software requires"));
}

TEST_F(Form1Handlers, TheHandImageComesFromTheCursorFile) {
  const std::optional<QCursor> hand = LoadCursorFile(QV_RESOURCES_DIR "/HAND-M.CUR");
  ASSERT_TRUE(hand.has_value());
  EXPECT_EQ(hand->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(hand->hotSpot(), QPoint(9, 0));
  EXPECT_FALSE(LoadCursorFile(QV_RESOURCES_DIR "/missing.cur").has_value());
  EXPECT_FALSE(LoadCursorFile(QV_RESOURCES_DIR "/make-images").has_value());

  PointerControl& pointer = form.controls().pointer;
  pointer.setWindowPointer(pointer::kCustom);
  EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
  pointer.loadWindowPointerImage(QV_RESOURCES_DIR "/HAND-M.CUR");
  EXPECT_EQ(form.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(form.cursor().hotSpot(), QPoint(9, 0));
}

TEST_F(Form1Handlers, AddPdfFilesAppendsTheDialogsChoice) {
  fake.fileDialog.result = "/home/ann/In\0a.pdf\0b.pdf"s;
  form.PushButton1->click();
  ListControl& list = form.controls().list;
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.text(1), "/home/ann/In/a.pdf");
  EXPECT_EQ(list.text(2), "/home/ann/In/b.pdf");
  EXPECT_EQ(form.ListView1->topLevelItem(1)->text(0), "/home/ann/In/b.pdf");
}

TEST_F(Form1Handlers, HelpShowsTheUserAccountControlHint) {
  form.PushButton4->click();
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_THAT(fake.messages.shown[0].text, ::testing::StartsWith("This software requires"));
}

TEST_F(Form1Handlers, TheListKeepsPositionsTextsAndIdentities) {
  ListControl& list = form.controls().list;
  for (const char* text : {"/a.pdf", "/b.pdf", "/c.pdf", "/b.pdf"}) list.append(text);
  const uint64_t third = list.itemId(3);
  list.remove(2);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.text(2), "/c.pdf");
  EXPECT_EQ(list.positionOfItem(third), 2);
  list.setText(2, "/d.pdf");
  list.select(3);
  EXPECT_EQ(list.selectedPosition(), 3);
  EXPECT_EQ(list.text(3), "/b.pdf");
  EXPECT_THROW(list.text(4), RuntimeError);
  EXPECT_THROW(list.remove(0), RuntimeError);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.selectedPosition(), 0);
  EXPECT_EQ(list.positionOfItem(third), 0);
}

TEST_F(Form1Handlers, TheProgressBarTakesAnyValueAndShowsItsText) {
  ProgressBarControl& bar = form.controls().progressBar;
  bar.setValue(150.5);
  EXPECT_EQ(bar.value(), 150.5);
  EXPECT_EQ(form.ProgressBar1->value(), 100);
  bar.setValue(-3);
  EXPECT_EQ(bar.value(), -3);
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  bar.setText("Processing: 100% done.pdf");
  EXPECT_EQ(bar.text(), "Processing: 100% done.pdf");
  EXPECT_EQ(form.ProgressBar1->text(), "Processing: 100% done.pdf");
}

TEST_F(Form1Handlers, SelectingAnOptionFromCodeClicksIt) {
  std::vector<std::string> clicks;
  QObject::connect(form.Option1, &QRadioButton::clicked, [&] { clicks.push_back("Option1"); });
  QObject::connect(form.Option2, &QRadioButton::clicked, [&] { clicks.push_back("Option2"); });
  OutputControls& output = form.controls().output;

  output.setOption2Selected(true);
  EXPECT_TRUE(output.option2Selected());
  EXPECT_FALSE(output.option1Selected());
  output.setOption2Selected(false);
  EXPECT_FALSE(output.option1Selected());
  EXPECT_FALSE(output.option2Selected());
  output.setOption1Selected(true);
  output.setOption1Selected(true);
  EXPECT_TRUE(output.option1Selected());
  EXPECT_THAT(clicks, ElementsAre("Option2", "Option1", "Option1"));

  output.setFolderFrameEnabled(false);
  EXPECT_FALSE(form.Text1->isEnabled());
  EXPECT_FALSE(form.PushButton7->isEnabled());
}

TEST_F(Form1Handlers, SettingTheFolderTextFromCodeReportsTheChange) {
  std::vector<std::string> changes;
  QObject::connect(form.Text1, &QLineEdit::textChanged,
                   [&](const QString& text) { changes.push_back(text.toStdString()); });
  form.controls().output.setFolderText("/home/ann/Books/");
  EXPECT_EQ(form.controls().output.folderText(), "/home/ann/Books/");
  EXPECT_THAT(changes, ElementsAre("/home/ann/Books/"));
}

}  // namespace
}  // namespace qv
