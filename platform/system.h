#pragma once
// Small services of the desktop: the clock and random numbers, the event
// pump, the shell's open action, special folders and the environment.
#include <optional>
#include <string>

namespace qv {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double secondsSinceMidnight() const = 0;
  virtual void sleepMilliseconds(int milliseconds) = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seed(double seed) = 0;
  // A number in [0, 1).
  virtual double next() = 0;
};

// Lets the window process its pending events (the long actions call it).
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void processPendingEvents() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a web address or a folder with the desktop's default action.
  // The result is not reported.
  virtual void open(const std::string& target) = 0;
};

class SpecialFolders {
 public:
  virtual ~SpecialFolders() = default;
  // The desktop folder's path without a trailing separator, or "" when the
  // desktop can give none.
  virtual std::string desktop() const = 0;
  // The folder that holds the executable, without a trailing separator.
  virtual std::string programFolder() const = 0;
};

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> get(const std::string& name) const = 0;
};

}  // namespace qv
