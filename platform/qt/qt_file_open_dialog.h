#pragma once
// The file-open dialog over QFileDialog. It hands back the choice in the
// classic form that the handlers split (see FileOpenDialog).
#include <QStringList>
#include <string>
#include <vector>

#include "common/paths.h"
#include "platform/dialogs.h"

class QWidget;

namespace qv {

class QtFileOpenDialog : public FileOpenDialog {
 public:
  void setOwner(QWidget* owner) { owner_ = owner; }
  std::string showOpen(const FileOpenRequest& request) override;

 private:
  QWidget* owner_ = nullptr;
};

// The classic result for a list of chosen full paths: "" for none, the path
// for one; for several, their common folder (no trailing separator unless it
// is the root), then each name relative to it after a zero character. Throws
// RuntimeError 20476 when that text and its two closing zero characters do not
// fit maxChars.
std::string ClassicOpenResult(const std::vector<std::string>& paths, size_t maxChars,
                              PathStyle style = kNativePathStyle);

// "PDF Files (*.pdf)|*.pdf|" as Qt's name filters: "PDF Files (*.pdf)".
QStringList QtNameFilters(const std::string& classicFilter);

}  // namespace qv
