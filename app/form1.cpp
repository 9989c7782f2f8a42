#include "app/form1.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <cmath>

#include "app/help.h"
#include "app/qt_enter_presses_button.h"
#include "app/qt_plain_frame_style.h"
#include "app/startup.h"
#include "common/pointer_rule.h"
#include "filelist/add_files_dialog.h"

namespace qv {

namespace {

constexpr int kClientWidthTwips = 8040;
constexpr int kClientHeightTwips = 7140;
constexpr char kListHint[] =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.";

int Pixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

void Place(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

QFont ArialBold(double points) {
  QFont font("Arial");
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

void SetBackground(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(control->backgroundRole(), colour);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

}  // namespace

Form1::Form1(Platform& platform)
    : PushButton4(new QPushButton("Help", this)),
      ListView1(new QTreeWidget(this)),
      PushButton1(new QPushButton("Add PDF File(s)", this)),
      PushButton3(new QPushButton("Add All PDF File(s) In Folder", this)),
      PushButton5(new QPushButton("Clear List", this)),
      PushButton6(new QPushButton("Load Sample/Example Files", this)),
      Frame3(new QGroupBox("Save Option", this)),
      Option1(new QRadioButton("Save results to this folder:", Frame3)),
      Frame4(new QGroupBox(Frame3)),
      Text1(new QLineEdit(Frame4)),
      PushButton7(new QPushButton("...", Frame4)),
      Option2(new QRadioButton("Save results in folder of original file", Frame3)),
      PushButton2(new QPushButton("Start Converting", this)),
      ProgressBar1(new CaptionedProgressBar(this)),
      platform_(platform),
      list_(*ListView1),
      pointer_(*this, *ListView1->viewport(), {Text1}),
      progressBar_(*ProgressBar1),
      output_(*Option1, *Option2, *Text1, *Frame4),
      controls_{list_, pointer_, progressBar_, output_} {
  layOutControls();
  setTabOrderOfControls();
  wireHandlers();
}

void Form1::layOutControls() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(Pixels(kClientWidthTwips), Pixels(kClientHeightTwips));
  move(screen()->availableGeometry().center() - rect().center());
  setFont(ArialBold(9));

  Place(ListView1, 120, 630, 7800, 2445);
  Place(ProgressBar1, 120, 6630, 7800, 405);
  Place(PushButton4, 120, 120, 7800, 405);
  Place(PushButton1, 120, 3165, 3840, 405);
  Place(PushButton3, 4080, 3165, 3840, 405);
  Place(PushButton2, 120, 6110, 7800, 405);
  Place(PushButton5, 120, 3690, 3840, 405);
  Place(PushButton6, 4080, 3690, 3840, 405);
  Place(Frame3, 120, 4170, 7800, 1815);
  Place(Frame4, 480, 510, 6840, 810);
  Place(Text1, 240, 300, 5670, 345);
  Place(PushButton7, 6000, 300, 600, 345);
  Place(Option1, 240, 300, 3615, 255);
  Place(Option2, 240, 1410, 3615, 255);

  for (QPushButton* button : pushButtons()) button->setFont(ArialBold(11.25));
  for (QWidget* whiteArea : std::initializer_list<QWidget*>{Frame3, Frame4, Option1, Option2})
    SetBackground(whiteArea, Qt::white);
  auto* frameStyle = new PlainFrameStyle;
  frameStyle->setParent(this);
  Frame3->setStyle(frameStyle);
  Frame4->setStyle(frameStyle);

  ListView1->setToolTip(kListHint);
  ListView1->setColumnCount(0);
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setTextElideMode(Qt::ElideNone);
  ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListView1->header()->setStretchLastSection(false);
  ListView1->header()->setSectionsMovable(false);

  Option1->setChecked(true);
  progressBar_.setText("Progress Bar");
  ListView1->setFocus();
}

std::vector<QPushButton*> Form1::pushButtons() const {
  return {PushButton1, PushButton2, PushButton3, PushButton4,
          PushButton5, PushButton6, PushButton7};
}

void Form1::setTabOrderOfControls() {
  // The progress bar and the frames stand between these in the designed order
  // but never take the focus.
  QWidget* const order[] = {ListView1,   PushButton4, PushButton1, PushButton3,
                            PushButton2, PushButton5, PushButton6, Text1,
                            PushButton7, Option1,     Option2};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void Form1::wireHandlers() {
  wireWindow();
  wireConversion();
  wireAddFolder();
  wireOutput();
  wireFileList();
}

void Form1::wireWindow() {
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
  connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
  auto* enterPresses = new EnterPressesButton(this);
  for (QPushButton* button : pushButtons()) {
    onMouseMove(button, [this] { PushButtons_MouseMove(); });
    enterPresses->watch(*button);
  }
  for (QWidget* area : std::initializer_list<QWidget*>{this, Frame3, Frame4, Text1})
    onMouseMove(area, [this] { Form_MouseMove(); });
  // Areas without a pointer rule of their own leave the pointer as it is.
  for (QWidget* area : std::initializer_list<QWidget*>{Option1, Option2, ProgressBar1})
    area->setAttribute(Qt::WA_NoMousePropagation);
}

void Form1::onMouseMove(QWidget* widget, std::function<void()> handler) {
  widget->setMouseTracking(true);
  // A move that the control leaves unhandled would otherwise reach its
  // container's rule too: the default pointer would replace the hand.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->installEventFilter(this);
  mouseMoveHandlers_[widget] = std::move(handler);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return QWidget::eventFilter(watched, event);
  const auto handler = mouseMoveHandlers_.find(watched);
  if (handler == mouseMoveHandlers_.end()) return QWidget::eventFilter(watched, event);
  handler->second();
  return QWidget::eventFilter(watched, event);  // the control still follows the pointer
}

void Form1::Form_Load() {
  qv::Form_Load(platform_, controls_, *this, scanSampleFiles_);
}

void Form1::PushButton1_Click() {
  AddFilesByDialog(platform_, list_);
}

void Form1::PushButton4_Click() {
  ShowHelp(platform_.messages);
}

void Form1::PushButtons_MouseMove() {
  ShowHandPointer(pointer_);
}

void Form1::Form_MouseMove() {
  ShowDefaultPointer(pointer_);
}

void Form1::setCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void Form1::showProgramIcon() {
  setWindowIcon(QIcon(":/quillvane.png"));
}

void Form1::useButtonFaceBackgrounds() {
  const QColor buttonFace = palette().color(QPalette::Button);
  for (QWidget* area : std::initializer_list<QWidget*>{this, Frame3, Frame4, Option1, Option2})
    SetBackground(area, buttonFace);
}

void Form1::addListColumn(const std::string& header) {
  const int column = ListView1->columnCount();
  ListView1->setColumnCount(column + 1);
  ListView1->headerItem()->setText(column, QString::fromStdString(header));
}

void Form1::setListColumnWidth(int column, int twips) {
  ListView1->setColumnWidth(column - 1, Pixels(twips));
}

}  // namespace qv
