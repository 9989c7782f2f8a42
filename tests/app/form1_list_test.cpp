#include <gtest/gtest.h>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>

#include "app/form1.h"
#include "app/form1_list_events.h"
#include "filelist/samples.h"
#include "platform/fakes/fake_platform.h"
#include "tests/app/send_mouse.h"
#include "tests/app/window_test_application.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

std::unique_ptr<QMimeData> FileListOf(const QStringList& paths) {
  auto mime = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
  mime->setUrls(urls);
  return mime;
}

std::unique_ptr<QMimeData> TextOf(const QString& text) {
  auto mime = std::make_unique<QMimeData>();
  mime->setText(text);
  return mime;
}

TEST(DragDataOf, OnlyUrlsOfLocalFilesMakeAFileList) {
  const DragData files = DragDataOf(FileListOf({"/in/a.pdf", "/in/b c.doc"}).get());
  EXPECT_TRUE(files.offersFileList);
  EXPECT_EQ(files.paths, (Texts{"/in/a.pdf", "/in/b c.doc"}));
  EXPECT_FALSE(DragDataOf(TextOf("/in/a.pdf").get()).offersFileList);
  QMimeData web;
  web.setUrls({QUrl::fromLocalFile("/in/a.pdf"), QUrl("https://www.quillvane.example/a.pdf")});
  EXPECT_FALSE(DragDataOf(&web).offersFileList);
  QMimeData none;
  none.setUrls({});
  EXPECT_FALSE(DragDataOf(&none).offersFileList);
  EXPECT_FALSE(DragDataOf(nullptr).offersFileList);
}

TEST(WindowsKeyCode, OnlyDeleteIsTheDeleteKey) {
  EXPECT_EQ(WindowsKeyCode(Qt::Key_Delete), 46);
  // "." has the Qt key value 46 and must not count as Delete.
  for (int key : {Qt::Key_Period, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_D})
    EXPECT_NE(WindowsKeyCode(key), 46) << key;
}

// The list's events sent as a person would raise them, through the real
// widget.
class Form1List : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  Form1List() {
    form.ListView1->setColumnCount(1);  // as start-up leaves it
    for (const char* text : {"A", "B", "C", "D", "E"}) list().append(text);
    form.show();
  }
  ListControl& list() { return form.controls().list; }
  Texts texts() {
    Texts out;
    for (int position = 1; position <= list().count(); ++position)
      out.push_back(list().text(position));
    return out;
  }
  QWidget* viewport() { return form.ListView1->viewport(); }
  QPointF centreOf(int position) {
    return form.ListView1->visualItemRect(form.ListView1->topLevelItem(position - 1)).center();
  }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &event);
  }
  void dragWithButtonHeld(int from, std::initializer_list<int> over) {
    mouse(QEvent::MouseButtonPress, centreOf(from), Qt::LeftButton, Qt::LeftButton);
    for (int position : over)
      mouse(QEvent::MouseMove, centreOf(position), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, centreOf(over.size() ? *std::rbegin(over) : from),
          Qt::LeftButton, Qt::NoButton);
  }
  void key(int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(form.ListView1, &press);
  }
  bool dragEnterAccepted(const QMimeData& mime) {
    QDragEnterEvent enter(centreOf(1).toPoint(), Qt::CopyAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport(), &enter);
    return enter.isAccepted();
  }
  void drop(const QMimeData& mime) {
    QDropEvent event(centreOf(1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &event);
  }

  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
  Form1 form{platform};
};

TEST_F(Form1List, DraggingAnItemCarriesItAlong) {
  dragWithButtonHeld(2, {2, 3, 4, 5});
  EXPECT_EQ(texts(), (Texts{"A", "C", "D", "E", "B"}));
  EXPECT_EQ(list().selectedPosition(), 5);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
  dragWithButtonHeld(4, {3, 2});
  EXPECT_EQ(texts(), (Texts{"A", "E", "C", "D", "B"}));
}

TEST_F(Form1List, PressingAnItemShowsTheDragPointer) {
  fake.folders.programPath = QV_RESOURCES_DIR;
  mouse(QEvent::MouseButtonPress, centreOf(3), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::BitmapCursor);
  mouse(QEvent::MouseButtonRelease, centreOf(3), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The header and the scroll bars are parts of the list: moving the pointer
// from a button onto them gives the list's pointer, not the hand; they never
// move items, and the header's divider still widens the column.
TEST_F(Form1List, TheHeaderAndScrollBarsArePartsOfTheList) {
  PointerControl& pointer = form.controls().pointer;
  pointer.loadWindowPointerImage(QV_RESOURCES_DIR "/HAND-M.CUR");
  QWidget* header = form.ListView1->header()->viewport();
  for (QWidget* part : {header, static_cast<QWidget*>(form.ListView1->verticalScrollBar()),
                        static_cast<QWidget*>(form.ListView1->horizontalScrollBar())}) {
    SendMouse(form.PushButton1, QEvent::MouseMove, QPointF(5, 5), Qt::NoButton);
    ASSERT_EQ(pointer.windowPointer(), pointer::kCustom);
    ASSERT_EQ(header->cursor().shape(), Qt::BitmapCursor);
    SendMouse(part, QEvent::MouseMove, QPointF(5, 5), Qt::NoButton);
    EXPECT_EQ(pointer.windowPointer(), pointer::kDefault) << part->metaObject()->className();
    EXPECT_EQ(part->cursor().shape(), Qt::ArrowCursor) << part->metaObject()->className();
  }

  pointer.setWindowPointer(pointer::kBusy);
  SendMouse(header, QEvent::MouseMove, QPointF(5, 5), Qt::NoButton);
  EXPECT_EQ(pointer.windowPointer(), pointer::kBusy);
  pointer.setWindowPointer(pointer::kDefault);

  mouse(QEvent::MouseButtonPress, centreOf(2), Qt::LeftButton, Qt::LeftButton);
  SendMouse(header, QEvent::MouseMove, QPointF(5, 5), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, centreOf(2), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(texts(), (Texts{"A", "B", "C", "D", "E"}));

  const int width = form.ListView1->columnWidth(0);
  const QPointF divider(width - 1, header->height() / 2.0);
  SendMouse(header, QEvent::MouseButtonPress, divider, Qt::LeftButton);
  SendMouse(header, QEvent::MouseMove, divider + QPointF(40, 0), Qt::LeftButton);
  SendMouse(header, QEvent::MouseButtonRelease, divider + QPointF(40, 0), Qt::NoButton);
  EXPECT_EQ(form.ListView1->columnWidth(0), width + 40);
}

TEST_F(Form1List, DeleteKeyAndDoubleClickRemoveTheSelectedItem) {
  list().select(2);
  key(Qt::Key_Period);
  key(Qt::Key_Backspace);
  EXPECT_EQ(list().count(), 5);
  key(Qt::Key_Delete);
  EXPECT_EQ(texts(), (Texts{"A", "C", "D", "E"}));
  mouse(QEvent::MouseButtonPress, centreOf(4), Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, centreOf(4), Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseButtonDblClick, centreOf(4), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(texts(), (Texts{"A", "C", "D"}));
}

TEST_F(Form1List, ClearListEmptiesTheListUnlessBusy) {
  form.controls().pointer.setWindowPointer(pointer::kBusy);
  form.PushButton5->click();
  EXPECT_EQ(list().count(), 5);
  form.controls().pointer.setWindowPointer(pointer::kDefault);
  form.PushButton5->click();
  EXPECT_EQ(list().count(), 0);
}

TEST_F(Form1List, DropsTakeFileListsOnly) {
  fake.files.addFile("/drop/a.doc");
  fake.files.addFile("/drop/c.pdf");
  const auto text = TextOf("/drop/a.doc");
  EXPECT_FALSE(dragEnterAccepted(*text));
  drop(*text);
  EXPECT_EQ(list().count(), 5);
  const auto files = FileListOf({"/in/report.pdf", "/drop"});
  EXPECT_TRUE(dragEnterAccepted(*files));
  drop(*files);
  EXPECT_EQ(texts(), (Texts{"A", "B", "C", "D", "E", "/in/report.pdf", "/drop/a.doc"}));
}

TEST_F(Form1List, SamplesAreRecordedAtStartAndLoadedByTheButton) {
  fake.folders.programPath = "/opt/quillvane";
  fake.files.addFile("/opt/quillvane/Samples/guide.pdf");
  form.Form_Load();
  ASSERT_TRUE(fake.settings.values.count(kSampleRecordSetting));
  fake.messages.shown.clear();
  fake.messages.answers.push_back(MessageAnswer::Yes);
  form.PushButton6->click();
  EXPECT_EQ(texts().back(), "/opt/quillvane/Samples/guide.pdf");
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text, kOpenSampleFolderQuestion);
  EXPECT_EQ(fake.shell.opened, (Texts{"/opt/quillvane/Samples/"}));
}

}  // namespace
}  // namespace qv
