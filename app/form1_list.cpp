// The file list's own events and the buttons that edit it: drops, removal,
// reordering, "Clear List" and "Load Sample/Example Files".
#include <QDragMoveEvent>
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
#include "app/program_folder.h"
#include "filelist/list_editing.h"
#include "filelist/samples.h"

namespace qv {

namespace {

constexpr char kDragPointerFile[] = "drag.ico";

// Forwards the list's mouse, key and drag events to Form1's handlers.
class ListEvents : public QObject {
 public:
  explicit ListEvents(Form1& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form1& form_;
};

// The list's header and scroll bars are parts of the list: a pointer move over
// them is a move over the list. Their presses and drags stay their own (the
// header's divider widens the column).
class ListPartMoves : public QObject {
 public:
  explicit ListPartMoves(Form1& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form1& form_;
};

// A move over the list or one of its parts, reported in the coordinates of
// the list's rows (above the first row, over the header, y is negative).
void ReportListMove(Form1& form, QObject* watched, const QMouseEvent& move) {
  const QPoint at = form.ListView1->viewport()->mapFromGlobal(
      static_cast<QWidget*>(watched)->mapToGlobal(move.position().toPoint()));
  form.ListView1_MouseMove(at.x(), at.y());
}

bool ListPartMoves::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove)
    ReportListMove(form_, watched, *static_cast<QMouseEvent*>(event));
  return QObject::eventFilter(watched, event);
}

bool ListEvents::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      form_.ListView1_MouseDown();
      return false;  // the list still selects the item; its itemPressed follows
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      ReportListMove(form_, watched, *move);
      // While a button is held the gesture owns the pointer: the list must not
      // drag-select or start a drag of its own.
      return move->buttons() != Qt::NoButton;
    }
    case QEvent::MouseButtonRelease:
      form_.ListView1_MouseUp();
      return false;
    case QEvent::MouseButtonDblClick:
      form_.ListView1_DblClick();
      return true;
    case QEvent::KeyPress:
      form_.ListView1_KeyDown(WindowsKeyCode(static_cast<QKeyEvent*>(event)->key()));
      return false;  // the key goes on to the list
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      int effect = drag->proposedAction();
      form_.ListView1_OLEDragOver(DragDataOf(drag->mimeData()), effect);
      if (effect == kDropEffectNone)
        drag->ignore();
      else
        drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->acceptProposedAction();
      form_.ListView1_OLEDragDrop(DragDataOf(drop->mimeData()));
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace

DragData DragDataOf(const QMimeData* mime) {
  DragData data;
  if (!mime || !mime->hasUrls()) return data;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) return {};
    data.paths.push_back(url.toLocalFile().toStdString());
  }
  data.offersFileList = !data.paths.empty();
  return data;
}

int WindowsKeyCode(int qtKey) {
  return qtKey == Qt::Key_Delete ? kDeleteKeyCode : 0;
}

void Form1::wireFileList() {
  // Files come in by drops only; items never leave the list by dragging.
  ListView1->setDragEnabled(false);
  ListView1->viewport()->setAcceptDrops(true);
  ListView1->viewport()->setMouseTracking(true);
  auto* events = new ListEvents(*this);
  ListView1->viewport()->installEventFilter(events);
  ListView1->installEventFilter(events);
  auto* partMoves = new ListPartMoves(*this);
  for (QWidget* part : std::initializer_list<QWidget*>{ListView1->header()->viewport(),
                                                       ListView1->verticalScrollBar(),
                                                       ListView1->horizontalScrollBar()}) {
    part->setMouseTracking(true);
    part->installEventFilter(partMoves);
  }
  connect(ListView1, &QTreeWidget::itemPressed, this, [this] { ListView1_ItemClick(); });
  connect(PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Click(); });
  connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Click(); });
  scanSampleFiles_ = [this] { ScanSampleFiles(platform_); };
}

void Form1::ListView1_MouseDown() {
  reorder_.press();
}

void Form1::ListView1_ItemClick() {
  reorder_.itemClick(ProgramFolderPath(platform_.folders, kNativePathStyle, kDragPointerFile));
}

void Form1::ListView1_MouseMove(int x, int y) {
  reorder_.move(x, y);
}

void Form1::ListView1_MouseUp() {
  reorder_.release();
}

void Form1::ListView1_DblClick() {
  RemoveSelectedFile(list_, pointer_);
}

void Form1::ListView1_KeyDown(int keyCode) {
  RemoveSelectedFileOnKey(keyCode, list_, pointer_);
}

void Form1::ListView1_OLEDragOver(const DragData& data, int& effect) {
  effect = DragOverEffect(data, effect);
}

void Form1::ListView1_OLEDragDrop(const DragData& data) {
  DropOnList(platform_, list_, data);
}

void Form1::PushButton5_Click() {
  ClearListClicked(list_, pointer_, platform_.messages);
}

void Form1::PushButton6_Click() {
  LoadSampleFilesClicked(platform_, list_);
}

}  // namespace qv
