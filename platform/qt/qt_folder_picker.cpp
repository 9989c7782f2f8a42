/*
 * Shows a folders-only Qt dialog and returns the chosen folder with its trailing separator
 * removed, or "" when cancelled or nothing was chosen.
 */
#include "platform/qt/qt_folder_picker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace qv {

std::string QtFolderPicker::browse(const std::string& title, const std::string& startFolder) {
  QFileDialog dialog(owner_, QString::fromStdString(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  const QString start = QString::fromStdString(startFolder);
  if (!start.isEmpty() && QFileInfo(start).isDir()) dialog.setDirectory(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // cleanPath drops a trailing separator, except the root's.
  return QDir::cleanPath(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace qv
