/*
 * Records the Samples folder at start-up and replays the record when the button is clicked.
 * ScanSampleFiles joins the full paths with "|" and stores them scrambled with kSampleRecordKey;
 * LoadSampleFiles unscrambles the same setting with the same key, splits it, and appends each path
 * that exists and is not listed yet.
 */
#include "filelist/samples.h"

#include "common/error_report.h"
#include "common/text.h"
#include "filelist/file_listing.h"
#include "filelist/scramble.h"

namespace qv {

namespace {

constexpr char kRecordSeparator[] = "|";
// What LoadSampleFiles reads when no record was ever stored.
constexpr char kMissingRecord[] = "False";

std::string Sep(const Platform& platform) {
  return SeparatorText(platform.files.pathStyle());
}

}  // namespace

std::string SampleFolder(const Platform& platform) {
  return platform.folders.programFolder() + Sep(platform) + "Samples";
}

void ScanSampleFiles(const Platform& platform) {
  const std::string folder = SampleFolder(platform);
  std::string record;
  for (const std::string& name : ListFiles(platform.files, folder, "*.*")) {
    // The separator goes only between paths, so two files give "a|b" and an empty folder gives the
    // empty text.
    if (!record.empty()) record += kRecordSeparator;
    record += folder + Sep(platform) + name;
  }
  platform.settings.save(kSampleRecordSetting,
                         ScrambleText(record, kSampleRecordKey, platform.events));
}

bool IsPathInList(const ListControl& list, const std::string& path) {
  for (int position = 1; position <= list.count(); ++position)
    if (list.text(position) == path) return true;
  return false;
}

void LoadSampleFiles(const Platform& platform, ListControl& list) {
  const std::string record =
      UnscrambleText(platform.settings.get(kSampleRecordSetting, kMissingRecord), kSampleRecordKey,
                     platform.events);
  // An empty record appends nothing, but the question below is still asked.
  if (!record.empty()) {
    // Each path is checked again because files may have been removed since start-up; the list
    // check compares exact text, so a path that differs only in letter case is appended again.
    for (const std::string& path : Split(record, kRecordSeparator))
      if (platform.files.pathExists(path) && !IsPathInList(list, path)) list.append(path);
  }
  // The folder is opened with a trailing separator, unlike the path SampleFolder returns.
  if (platform.messages.askYesNo(kOpenSampleFolderQuestion))
    platform.shell.open(SampleFolder(platform) + Sep(platform));
}

void LoadSampleFilesClicked(const Platform& platform, ListControl& list) {
  GuardedProcedure proc(platform.messages, Form1Tag("PushButton6_Click"));
  // The whole load is one step, so a failure skips the remaining appends and the question.
  proc.step(100, [&] { LoadSampleFiles(platform, list); });
}

}  // namespace qv
