/*
 * Drives the real QtFolderPicker dialog. A 10 ms timer, firing inside the dialog's modal loop,
 * finds the visible QFileDialog, records its title and folder, then accepts or rejects it. The
 * tests check that the dialog opens on the start folder and returns it without a trailing
 * separator, except for the root. They also check that cancelling returns nothing and that an
 * empty or missing start leaves the dialog's default folder.
 */
#include "platform/qt/qt_folder_picker.h"

#include <gtest/gtest.h>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/app/window_test_application.h"

namespace qv {
namespace {

// Opens the real dialog, notes what it shows, and closes it as a person would.
class QtFolderPickerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }

  std::string browse(const std::string& start, bool confirm) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog || !dialog->isVisible()) continue;
        poll.stop();
        shownTitle = dialog->windowTitle().toStdString();
        shownFolder = dialog->directory().absolutePath().toStdString();
        QDialog* asDialog = dialog;  // QFileDialog keeps its accept() protected
        confirm ? asDialog->accept() : asDialog->reject();
      }
    });
    // Started before browse because browse does not return until the dialog closes.
    poll.start(10);
    return picker.browse("Please select folder:", start);
  }

  QtFolderPicker picker;
  QTemporaryDir folder;
  std::string shownTitle;
  std::string shownFolder;
};

TEST_F(QtFolderPickerTest, OpensOnTheStartFolderAndReturnsItWithoutATrailingSeparator) {
  const std::string path = folder.path().toStdString();
  for (const std::string& start : {path, path + "/"}) {
    EXPECT_EQ(browse(start, true), path);
    EXPECT_EQ(shownFolder, path);
    EXPECT_EQ(shownTitle, "Please select folder:");
  }
  EXPECT_EQ(browse("/", true), "/");
}

TEST_F(QtFolderPickerTest, CancelReturnsNothing) {
  EXPECT_EQ(browse(folder.path().toStdString(), false), "");
  EXPECT_EQ(shownFolder, folder.path().toStdString());
}

TEST_F(QtFolderPickerTest, AnEmptyOrMissingStartLeavesTheDialogsDefault) {
  for (const std::string& start : {std::string(), folder.path().toStdString() + "/missing"}) {
    // A fresh dialog shows the default folder to compare against.
    const QFileDialog untouched;
    browse(start, false);
    EXPECT_EQ(shownFolder, untouched.directory().absolutePath().toStdString()) << start;
  }
}

}  // namespace
}  // namespace qv
