#pragma once
// The per-user store of named text values (organisation "Tarnwick",
// application "Quillvane Software"). Nothing is cached: every reader asks anew.
#include <string>

namespace qv {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or the default when the key was never written.
  virtual std::string get(const std::string& key, const std::string& defaultValue) const = 0;
  // Stores the text under the key, replacing any earlier value.
  virtual void save(const std::string& key, const std::string& value) = 0;
};

}  // namespace qv
