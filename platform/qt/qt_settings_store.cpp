#include "platform/qt/qt_settings_store.h"

#include <QSettings>

#include "common/runtime_error.h"

namespace qv {

std::string QtSettingsStore::get(const std::string& key, const std::string& defaultValue) const {
  const QSettings store(kSettingsOrganisation, kSettingsApplication);
  return store.value(QString::fromStdString(key), QString::fromStdString(defaultValue))
      .toString()
      .toStdString();
}

void QtSettingsStore::save(const std::string& key, const std::string& value) {
  QSettings store(kSettingsOrganisation, kSettingsApplication);
  store.setValue(QString::fromStdString(key), QString::fromStdString(value));
  store.sync();
  if (store.status() != QSettings::NoError) throw PermissionDenied();
}

}  // namespace qv
