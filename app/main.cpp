// Quillvane: the program starts by loading its one window.
#include "app/form1.h"
#include "app/qt_guarded_application.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char* argv[]) {
  qv::QtPlatform desktop;
  qv::GuardedApplication application(argc, argv, desktop.messages);
  // Ties the window to its menu entry (quillvane.desktop) on Wayland desktops.
  QGuiApplication::setDesktopFileName("quillvane");
  qv::Platform platform = desktop.platform();
  qv::Form1 form(platform);
  desktop.setOwnerWindow(&form);
  form.Form_Load();
  form.show();
  return application.exec();
}
