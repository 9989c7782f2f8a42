#pragma once
// Everything the program's logic needs of the outside world, in one bundle of
// references. The window builds it from the real implementations; tests from
// the fakes (platform/fakes).
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/processes.h"
#include "platform/settings_store.h"
#include "platform/system.h"

namespace qv {

struct Platform {
  FileSystem& files;
  SettingsStore& settings;
  MessageBoxes& messages;
  FileOpenDialog& fileDialog;
  FolderPicker& folderPicker;
  Clock& clock;
  RandomSource& random;
  EventPump& events;
  Shell& shell;
  SpecialFolders& folders;
  Environment& environment;
  Processes& processes;
  CarriedResources& resources;
};

// The window's controls, which exist only once the window does.
struct WindowControls {
  ListControl& list;
  PointerControl& pointer;
  ProgressBarControl& progressBar;
  OutputControls& output;
};

}  // namespace qv
