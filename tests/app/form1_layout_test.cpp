#include <gtest/gtest.h>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

#include "app/form1.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

QRect FromTwips(int left, int top, int width, int height) {
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  return {px(left), px(top), px(width), px(height)};
}

QString CaptionOf(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
  if (const auto* bar = qobject_cast<const QProgressBar*>(control)) return bar->text();
  return control->toolTip();
}

class Form1Layout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
  Form1 form{platform};
};

TEST_F(Form1Layout, EveryControlStandsAsDesignedInTabOrder) {
  struct Row {
    const QWidget* control;
    const char* caption;
    const QWidget* container;
    QRect twips;
  };
  const Row table[] = {
      {form.ListView1,
       "Drag and drop files here. Double-click item to remove it. Move | line to right and out "
       "of window to reveal full names.",
       &form,
       {120, 630, 7800, 2445}},
      {form.ProgressBar1, "Progress Bar", &form, {120, 6630, 7800, 405}},
      {form.PushButton4, "Help", &form, {120, 120, 7800, 405}},
      {form.PushButton1, "Add PDF File(s)", &form, {120, 3165, 3840, 405}},
      {form.PushButton3, "Add All PDF File(s) In Folder", &form, {4080, 3165, 3840, 405}},
      {form.PushButton2, "Start Converting", &form, {120, 6110, 7800, 405}},
      {form.PushButton5, "Clear List", &form, {120, 3690, 3840, 405}},
      {form.PushButton6, "Load Sample/Example Files", &form, {4080, 3690, 3840, 405}},
      {form.Frame3, "Save Option", &form, {120, 4170, 7800, 1815}},
      {form.Frame4, "", form.Frame3, {480, 510, 6840, 810}},
      {form.Text1, "", form.Frame4, {240, 300, 5670, 345}},
      {form.PushButton7, "...", form.Frame4, {6000, 300, 600, 345}},
      {form.Option1, "Save results to this folder:", form.Frame3, {240, 300, 3615, 255}},
      {form.Option2,
       "Save results in folder of original file",
       form.Frame3,
       {240, 1410, 3615, 255}},
  };
  // Frames and the progress bar never take the focus; the others take it in
  // the designed order.
  std::vector<const QWidget*> designedOrder;
  for (const Row& row : table) {
    const QString name = row.control->metaObject()->className();
    EXPECT_EQ(CaptionOf(row.control).toStdString(), row.caption) << name.toStdString();
    EXPECT_EQ(row.control->parentWidget(), row.container) << row.caption;
    EXPECT_EQ(row.control->geometry(),
              FromTwips(row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height()))
        << row.caption;
    const bool neverFocused =
        row.control == form.ProgressBar1 || qobject_cast<const QGroupBox*>(row.control);
    EXPECT_EQ(row.control->focusPolicy() == Qt::NoFocus, neverFocused) << row.caption;
    if (!neverFocused) designedOrder.push_back(row.control);
  }

  std::vector<const QWidget*> focusChain;
  const QWidget* next = form.ListView1;
  do {
    if (std::find(designedOrder.begin(), designedOrder.end(), next) != designedOrder.end())
      focusChain.push_back(next);
    next = next->nextInFocusChain();
  } while (next != form.ListView1);
  EXPECT_EQ(focusChain, designedOrder);
}

TEST_F(Form1Layout, WindowFontsAndInitialStates) {
  EXPECT_EQ(form.size(), QSize(536, 476));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

  for (const QWidget* control : std::initializer_list<const QWidget*>{
           form.ListView1, form.Frame3, form.Frame4, form.Text1, form.Option1, form.Option2}) {
    EXPECT_EQ(control->font().family(), "Arial");
    EXPECT_EQ(control->font().pointSizeF(), 9.0);
    EXPECT_TRUE(control->font().bold());
  }
  for (const QPushButton* button :
       {form.PushButton1, form.PushButton2, form.PushButton3, form.PushButton4, form.PushButton5,
        form.PushButton6, form.PushButton7}) {
    EXPECT_EQ(button->font().family(), "Arial");
    EXPECT_EQ(button->font().pointSizeF(), 11.25);
    EXPECT_TRUE(button->font().bold());
  }
  for (const QWidget* white : std::initializer_list<const QWidget*>{form.Frame3, form.Frame4,
                                                                    form.Option1, form.Option2}) {
    EXPECT_TRUE(white->autoFillBackground());
    EXPECT_EQ(white->palette().color(white->backgroundRole()), QColor(Qt::white));
  }
  EXPECT_TRUE(form.Option1->isChecked());
  EXPECT_FALSE(form.Option2->isChecked());
  EXPECT_TRUE(form.Text1->text().isEmpty());
  EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
  EXPECT_EQ(form.focusWidget(), form.ListView1);
}

TEST_F(Form1Layout, StartupGivesTheListItsColumnAndTheWindowItsCaption) {
  fake.folders.desktopPath = "/home/ann/Desktop";
  form.Form_Load();

  EXPECT_EQ(form.windowTitle(), "Quillvane Software");
  EXPECT_EQ(form.windowIcon().pixmap(64).size(), QSize(64, 64));
  ASSERT_EQ(form.ListView1->columnCount(), 1);
  EXPECT_EQ(form.ListView1->headerItem()->text(0), " PDF File(s)");
  EXPECT_EQ(form.ListView1->columnWidth(0), 467);
  EXPECT_FALSE(form.ListView1->header()->stretchLastSection());
  EXPECT_EQ(form.Text1->text(), "/home/ann/Desktop/");
  EXPECT_TRUE(form.Option1->isChecked());
  EXPECT_TRUE(form.Frame4->isEnabled());
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv
