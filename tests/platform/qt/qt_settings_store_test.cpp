/*
 * Tests QtSettingsStore's get and save: missing keys return the given default, and saved texts are
 * read back exactly by a new store. Keys are case-sensitive, and values land in an INI file under
 * the organization and application folders. The fixture first points the user-scope native store
 * at a temporary folder.
 */
#include "platform/qt/qt_settings_store.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace qv {
namespace {

// Every test writes into a folder of its own, never the user's store.
class QtSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Set before any of the test's stores are created.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  }
  QTemporaryDir folder;
};

TEST_F(QtSettingsStoreTest, MissingKeysReadAsTheDefault) {
  QtSettingsStore store;
  EXPECT_EQ(store.get("Option1", "1"), "1");
  EXPECT_EQ(store.get("Snapshot", ""), "");
}

TEST_F(QtSettingsStoreTest, SavedTextsAreReadBackByEveryLaterReader) {
  QtSettingsStore writer;
  writer.save("Output Folder", "/home/ann/Books/");
  writer.save("Option1", "False");
  writer.save("Option1", "True");
  writer.save("LastFolder", "");

  QtSettingsStore reader;
  EXPECT_EQ(reader.get("Output Folder", "/default/"), "/home/ann/Books/");
  EXPECT_EQ(reader.get("Option1", "1"), "True");
  EXPECT_EQ(reader.get("LastFolder", "x"), "");
  // Lookups are case-sensitive: a differently cased key falls back to the default.
  EXPECT_EQ(reader.get("output folder", "none"), "none");
}

TEST_F(QtSettingsStoreTest, AnyTextComesBackAsItWasStored) {
  const std::string texts[] = {
      "/home/ann/a, b/",      "  padded  ",     "\"quoted\"; x=y", R"(C:\In\\a.pdf)",
      "@ByteArray(abc)",      "@Invalid()",     "Ärger ünd Émile", "\x01\x7f\u009c\u00ff|",
      "line one\nline two\r", "#not a comment",
  };
  QtSettingsStore store;
  for (const std::string& text : texts) {
    store.save("Snapshot", text);
    // A new store reads each value, so the save must reach storage that other readers see, not
    // stay only in the writer.
    EXPECT_EQ(QtSettingsStore().get("Snapshot", "default"), text) << text;
  }
}

TEST_F(QtSettingsStoreTest, KeepsItsValuesUnderTarnwickQuillvaneSoftware) {
  QtSettingsStore store;
  store.save("Extension", "pdf");
  const QString file = folder.path() + "/Tarnwick/Quillvane Software.conf";
  ASSERT_TRUE(QFile::exists(file));
  // The file is read directly as INI, apart from the store.
  const QSettings onDisk(file, QSettings::IniFormat);
  EXPECT_EQ(onDisk.value("Extension").toString(), "pdf");
}

}  // namespace
}  // namespace qv
