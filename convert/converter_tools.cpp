/*
 * Writes the carried tools from the program's resources into their private paths before a batch
 * run, and deletes them after it and at close. Deployment runs a load step and a write step per
 * tool in the caller's GuardedProcedure. Removal resolves each tool's path with ToolPathToRemove
 * and deletes it quietly. Each write and delete first lets the window process pending events.
 */
#include "convert/converter_tools.h"

#include "common/error_report.h"
#include "convert/tool_folder.h"
#include "platform/platform.h"

namespace qv {

namespace {

void DeleteToolQuietly(Platform& platform, const CarriedTool& tool) {
  // A tool for which no removable path is found is left alone.
  if (const auto path = ToolPathToRemove(platform, tool)) DeleteFileQuietly(platform, *path);
}

void DeployTool(Platform& platform, GuardedProcedure& procedure, const CarriedTool& tool,
                int loadLine) {
  std::span<const uint8_t> bytes;
  // A tool that could not be loaded is not written as an empty file.
  if (!procedure.step(loadLine, [&] { bytes = platform.resources.load(tool.resourceId); })) return;
  // The write step is numbered two after the load step, so the load step 110 pairs with the write
  // step 112. An existing file returns here before makeExecutable, so its permission bits stay as
  // they are.
  procedure.step(loadLine + 2, [&] {
    const std::string path = ToolPathToUse(platform, tool);
    if (platform.files.pathExists(path)) return;
    WriteResourceFile(platform, bytes, path);
    if (tool.isProgram) platform.files.makeExecutable(path);
  });
}

}  // namespace

void WriteResourceFile(Platform& platform, std::span<const uint8_t> bytes,
                       const std::string& path) {
  platform.events.processPendingEvents();
  if (platform.files.pathExists(path)) return;
  platform.files.writeFile(path, bytes);
}

void DeleteFileQuietly(Platform& platform, const std::string& path) {
  platform.events.processPendingEvents();
  if (!platform.files.deleteFile(path)) platform.files.forceDeleteFile(path);
}

void DeployConverterTools(Platform& platform, GuardedProcedure& procedure) {
  // These three calls produce the write steps 112, 116 and 120.
  DeployTool(platform, procedure, kDocToEpubTool, 110);
  DeployTool(platform, procedure, kDocumentLibrary, 114);
  DeployTool(platform, procedure, kPdfToDocTool, 118);
}

void RemoveConverterTools(Platform& platform, GuardedProcedure& procedure) {
  procedure.step(174, [&] { DeleteToolQuietly(platform, kPdfToDocTool); });
  procedure.step(176, [&] { DeleteToolQuietly(platform, kDocumentLibrary); });
  procedure.step(178, [&] { DeleteToolQuietly(platform, kDocToEpubTool); });
}

void RemoveConverterToolsAtClose(Platform& platform) {
  GuardedProcedure procedure(platform.messages, Form1Tag("Form_QueryUnload"));
  // Only the library and the DOC-to-EPUB tool are deleted here; the PDF-to-DOC tool is removed
  // only by the batch run's steps.
  procedure.step(100, [&] { DeleteToolQuietly(platform, kDocumentLibrary); });
  procedure.step(102, [&] { DeleteToolQuietly(platform, kDocToEpubTool); });
  procedure.step(104, [&] { platform.events.processPendingEvents(); });
  procedure.step(106, [&] { platform.events.processPendingEvents(); });
}

}  // namespace qv
