// Quillvane: the program starts by loading its one window.
#include <QApplication>

#include "app/form1.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  qv::QtPlatform desktop;
  qv::Platform platform = desktop.platform();
  qv::Form1 form(platform);
  desktop.setOwnerWindow(&form);
  form.Form_Load();
  form.show();
  return application.exec();
}
