#pragma once
// Form1, the program's one window: its controls laid out as designed, the
// adapters through which the logic reaches them, and the event handlers.
//
// Each handler is one or two lines that call the logic with the window's
// platform and controls. Every area wires its own handlers in a file of its
// own (form1_<area>.cpp): a member function wire<Area>() declared below and
// called from wireHandlers() in form1.cpp.
#include <QWidget>
#include <functional>
#include <map>

#include "app/qt_list_control.h"
#include "app/qt_output_controls.h"
#include "app/qt_pointer_control.h"
#include "app/qt_progress_bar_control.h"
#include "app/startup_window.h"
#include "filelist/drop.h"
#include "filelist/reorder.h"
#include "platform/platform.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace qv {

class Form1 : public QWidget, private StartupWindow {
 public:
  explicit Form1(Platform& platform);

  // The controls, named as in the layout.
  QPushButton* const PushButton4;
  QTreeWidget* const ListView1;
  QPushButton* const PushButton1;
  QPushButton* const PushButton3;
  QPushButton* const PushButton5;
  QPushButton* const PushButton6;
  QGroupBox* const Frame3;
  QRadioButton* const Option1;
  QGroupBox* const Frame4;
  QLineEdit* const Text1;
  QPushButton* const PushButton7;
  QRadioButton* const Option2;
  QPushButton* const PushButton2;
  CaptionedProgressBar* const ProgressBar1;

  Platform& platform() { return platform_; }
  WindowControls& controls() { return controls_; }

  void Form_Load();
  void PushButton1_Click();
  void PushButton4_Click();
  void PushButton3_Click();
  void Option1_Click();
  void Option2_Click();
  void Text1_Change();
  void PushButton7_Click();
  // The pointer rule: the hand over any push button, the default pointer over
  // the window's surface, its frames and the folder box.
  void PushButtons_MouseMove();
  void Form_MouseMove();
  // The list's own events, "Clear List" and "Load Sample/Example Files"
  // (form1_list.cpp).
  void ListView1_MouseDown();
  void ListView1_ItemClick();
  void ListView1_MouseMove(int x, int y);
  void ListView1_MouseUp();
  void ListView1_DblClick();
  void ListView1_KeyDown(int keyCode);
  void ListView1_OLEDragOver(const DragData& data, int& effect);
  void ListView1_OLEDragDrop(const DragData& data);
  void PushButton5_Click();
  void PushButton6_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOutControls();
  void setTabOrderOfControls();
  void wireHandlers();
  void wireWindow();
  void wireAddFolder();
  void wireOutput();
  void wireFileList();

  // Runs the handler on every pointer move over the widget.
  void onMouseMove(QWidget* widget, std::function<void()> handler);

  void setCaption(const std::string& caption) override;
  void showProgramIcon() override;
  void useButtonFaceBackgrounds() override;
  void addListColumn(const std::string& header) override;
  void setListColumnWidth(int column, int twips) override;

  Platform& platform_;
  QtListControl list_;
  QtPointerControl pointer_;
  QtProgressBarControl progressBar_;
  QtOutputControls output_;
  WindowControls controls_;
  // Records the Samples folder at start-up; set by the sample files' wiring.
  std::function<void()> scanSampleFiles_;
  std::map<QObject*, std::function<void()>> mouseMoveHandlers_;
  ListReorder reorder_{list_, pointer_};
};

}  // namespace qv
