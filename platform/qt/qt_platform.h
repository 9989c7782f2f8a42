#pragma once
// The real platform of the desktop program: one object that owns every
// service and hands out the Platform bundle.
#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/qt_file_open_dialog.h"
#include "platform/qt/qt_folder_picker.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/unavailable_services.h"

namespace qv {

struct QtPlatform {
  PosixFileSystem files;
  QtSettingsStore settings;
  QtMessageBoxes messages;
  QtFileOpenDialog fileDialog;
  QtFolderPicker folderPicker;
  QtClock clock;
  StandardRandom random;
  QtEventPump events;
  QtShell shell;
  QtSpecialFolders folders;
  ProcessEnvironment environment;
  UnavailableProcesses processes;
  UnavailableResources resources;

  Platform platform() {
    return {files,  settings, messages, fileDialog,  folderPicker, clock,    random,
            events, shell,    folders,  environment, processes,    resources};
  }
  // Dialogs and message boxes open over the main window once it exists.
  void setOwnerWindow(QWidget* window) {
    messages.setOwner(window);
    fileDialog.setOwner(window);
    folderPicker.setOwner(window);
  }
};

}  // namespace qv
