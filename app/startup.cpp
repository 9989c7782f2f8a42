#include "app/startup.h"

#include "app/app_title.h"
#include "app/open_site.h"
#include "app/program_folder.h"
#include "app/skin.h"
#include "common/error_report.h"
#include "common/text.h"

namespace qv {

void Form_Load(Platform& platform, WindowControls& controls, StartupWindow& window,
               const std::function<void()>& scanSampleFiles) {
  GuardedProcedure proc(platform.messages, Form1Tag("Form_Load"));
  const PathStyle style = platform.files.pathStyle();
  OutputControls& output = controls.output;

  proc.step(100, [&] { ApplySkin(platform.files, platform.folders, window); });
  proc.step(102, [&] { window.setCaption(kProductName); });
  proc.step(102, [&] { window.showProgramIcon(); });
  proc.step(102, [&] { SetAppTitle(platform.messages); });

  const std::string handImage = ProgramFolderPath(platform.folders, style, kHandPointerFile);
  if (proc.test(104, [&] { return platform.files.pathExists(handImage); }))
    proc.step(106, [&] { controls.pointer.loadWindowPointerImage(handImage); });

  proc.step(108, [&] { OpenSiteOccasionally(platform.clock, platform.random, platform.shell); });

  // The second pass scans again only when the first failed or found nothing.
  for (const int line : {110, 130}) {
    if (proc.test(line, [&] { return platform.settings.get("Snapshot", "").empty(); }) &&
        scanSampleFiles)
      proc.step(line, scanSampleFiles);
  }

  proc.step(132, [&] { window.addListColumn(kListColumnHeader); });
  proc.step(134, [&] { window.setListColumnWidth(1, kListColumnTwips); });

  proc.step(136, [&] {
    const std::string desktop = DesktopFolder(platform.folders, style);
    output.setFolderText(platform.settings.get("Output Folder", desktop));
  });
  proc.step(138, [&] {
    output.setOption1Selected(ParseBooleanText(platform.settings.get("Option1", "1")));
  });
  proc.step(140, [&] {
    output.setOption2Selected(ParseBooleanText(platform.settings.get("Option2", "0")));
  });

  if (proc.test(142, [&] { return output.option1Selected(); }))
    proc.step(144, [&] { output.setFolderFrameEnabled(true); });
  else
    proc.step(146, [&] { output.setFolderFrameEnabled(false); });
}

}  // namespace qv
