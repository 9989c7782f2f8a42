#pragma once
// The desktop's small services (platform/system.h) over Qt and the C library.
#include <random>

#include "platform/system.h"

namespace qv {

class QtClock : public Clock {
 public:
  double secondsSinceMidnight() const override;
  void sleepMilliseconds(int milliseconds) override;
};

class StandardRandom : public RandomSource {
 public:
  void seed(double seed) override;
  double next() override;

 private:
  std::mt19937_64 engine_{std::random_device{}()};
};

class QtEventPump : public EventPump {
 public:
  void processPendingEvents() override;
};

// Web addresses and local folders open with the desktop's default program.
class QtShell : public Shell {
 public:
  void open(const std::string& target) override;
};

// The desktop from the user's standard locations; the program folder is the
// executable's folder.
class QtSpecialFolders : public SpecialFolders {
 public:
  std::string desktop() const override;
  std::string programFolder() const override;
};

class ProcessEnvironment : public Environment {
 public:
  std::optional<std::string> get(const std::string& name) const override;
};

}  // namespace qv
