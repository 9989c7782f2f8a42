#pragma once
// The settings store over QSettings, organisation "Tarnwick", application
// "Quillvane Software". Each save is written through at once, so a value
// survives the program being ended in the middle of a run.
#include "platform/settings_store.h"

namespace qv {

inline constexpr char kSettingsOrganisation[] = "Tarnwick";
inline constexpr char kSettingsApplication[] = "Quillvane Software";

class QtSettingsStore : public SettingsStore {
 public:
  std::string get(const std::string& key, const std::string& defaultValue) const override;
  // Throws PermissionDenied when the store cannot be written.
  void save(const std::string& key, const std::string& value) override;
};

}  // namespace qv
