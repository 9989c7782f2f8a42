#pragma once
// Every fake in one place, and the bundles that the logic takes.
#include "platform/fakes/fake_controls.h"
#include "platform/fakes/fake_file_system.h"
#include "platform/fakes/fake_services.h"
#include "platform/platform.h"

namespace qv {

struct FakePlatform {
  explicit FakePlatform(PathStyle style = PathStyle::Windows) : files(style) {}

  FakeFileSystem files;
  FakeSettingsStore settings;
  FakeMessageBoxes messages;
  FakeFileOpenDialog fileDialog;
  FakeFolderPicker folderPicker;
  FakeClock clock;
  FakeRandom random;
  FakeEventPump events;
  FakeShell shell;
  FakeSpecialFolders folders;
  FakeEnvironment environment;
  FakeProcesses processes;
  FakeResources resources;

  FakeList list;
  FakePointer pointer;
  FakeProgressBar progressBar;
  FakeOutputControls output;

  Platform platform() { return platformWith(files); }
  // The fakes around another file system, such as the real one.
  Platform platformWith(FileSystem& fileSystem) {
    return {fileSystem, settings, messages, fileDialog,  folderPicker, clock,    random,
            events,     shell,    folders,  environment, processes,    resources};
  }
  WindowControls controls() { return {list, pointer, progressBar, output}; }
};

}  // namespace qv
