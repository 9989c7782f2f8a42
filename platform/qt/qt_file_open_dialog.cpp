/*
 * Runs a QFileDialog for existing files and turns the chosen paths into the zero-separated classic
 * result, after translating the classic "description|patterns|" filter into Qt name filters.
 */
#include "platform/qt/qt_file_open_dialog.h"

#include <QFileDialog>

#include "common/runtime_error.h"
#include "common/text.h"

namespace qv {

namespace {

// The longest folder, ending in a separator, that holds every path.
std::string CommonFolder(const std::vector<std::string>& paths, PathStyle style) {
  // Starts from the first path's folder and shortens it one level at a time until every path
  // begins with it. Example: for "/a/b/x" and "/a/c/y", "/a/b/" fails the second path and becomes
  // "/a/".
  std::string folder = FolderOf(paths.front(), style);
  for (const std::string& path : paths) {
    while (!folder.empty() && path.compare(0, folder.size(), folder) != 0)
      folder = FolderOf(folder.substr(0, folder.size() - 1), style);
  }
  return folder;
}

}  // namespace

std::string ClassicOpenResult(const std::vector<std::string>& paths, size_t maxChars,
                              PathStyle style) {
  if (paths.empty()) return {};
  std::string result;
  if (paths.size() == 1) {
    result = paths.front();
  } else {
    const std::string folder = CommonFolder(paths, style);
    // The separator is kept only when its first occurrence is the last character, as in "/" or
    // "C:\". Example: "/a/" becomes "/a", then "\0b/x\0c/y" is appended from the paths cut at its
    // length.
    const bool keepsSeparator =
        folder.empty() || folder.find(Separator(style)) + 1 == folder.size();
    result = keepsSeparator ? folder : folder.substr(0, folder.size() - 1);
    for (const std::string& path : paths) result += '\0' + path.substr(folder.size());
  }
  // The two extra characters are the closing zeros of the classic result.
  if (CharacterCount(result) + 2 > maxChars)
    throw RuntimeError(error_number::kDialogBufferTooSmall,
                       "The file name buffer is too small to store the selected file name(s)");
  return result;
}

QStringList QtNameFilters(const std::string& classicFilter) {
  const std::vector<std::string> parts = Split(classicFilter, "|");
  QStringList filters;
  // Parts pair up as description and patterns; the empty part after a final "|" is left unpaired
  // and skipped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    QString description = QString::fromStdString(parts[i]);
    // Qt separates patterns with spaces, the classic form with semicolons.
    const QString patterns = QString::fromStdString(parts[i + 1]).replace(';', ' ');
    const QString shownPatterns = "(" + patterns + ")";
    // The patterns are added in brackets unless the description already ends with them, so "PDF
    // Files (*.pdf)" is not doubled.
    if (!description.endsWith(shownPatterns)) description += " " + shownPatterns;
    filters << description;
  }
  return filters;
}

std::string QtFileOpenDialog::showOpen(const FileOpenRequest& request) {
  QFileDialog dialog(owner_, QString::fromStdString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(QtNameFilters(request.filter));
  // Cancelling gives "", the same as an empty selection.
  if (dialog.exec() != QDialog::Accepted) return {};
  std::vector<std::string> paths;
  for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
  return ClassicOpenResult(paths, request.maxResultChars);
}

}  // namespace qv
