/*
 * Test doubles for each platform service. Every call is appended to a public vector or counter
 * that a test reads afterwards, and every answer comes from a public field the test sets
 * beforehand. Several doubles also take an optional callback (onShow, onSleep, onPass, onStart)
 * that runs inside the call, so a test can change state while the code under test waits on a box,
 * a sleep, an event pass or a process start. Queued answers are consumed front first, one per
 * call, and fall back to a fixed default once the queue is empty.
 */
#pragma once
// In-memory stand-ins for the platform's services, for tests. Each records
// what the code under test asked of it and answers from what the test set.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "platform/dialogs.h"
#include "platform/message_boxes.h"
#include "platform/processes.h"
#include "platform/settings_store.h"
#include "platform/system.h"

namespace qv {

class FakeSettingsStore : public SettingsStore {
 public:
  // An unknown key gives the caller's default without adding the key, so reads never show up in
  // values or writes.
  std::string get(const std::string& key, const std::string& defaultValue) const override {
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
  }
  // Each save appends to writes even when the value is unchanged, so a key saved twice appears
  // twice.
  void save(const std::string& key, const std::string& value) override {
    values[key] = value;
    writes.push_back(key);
  }
  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // keys in the order they were written
};

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageButtons buttons;
  MessageIcon icon;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override {
    // The box is recorded before onShow runs, so the callback already finds it in shown.
    shown.push_back({text, caption, buttons, icon});
    if (onShow) onShow();
    // An OK-only box returns Ok without touching answers, so only Yes/No questions consume the
    // queue.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) return MessageAnswer::No;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<ShownMessage> shown;
  std::deque<MessageAnswer> answers;  // for Yes/No questions; No when empty
  std::function<void()> onShow;       // runs while the box is "open"
};

class FakeFileOpenDialog : public FileOpenDialog {
 public:
  std::string showOpen(const FileOpenRequest& request) override {
    requests.push_back(request);
    // The request is recorded before the simulated failure, so a test can check what was asked
    // even when the dialog throws.
    if (tooLarge) throw RuntimeError(error_number::kDialogBufferTooSmall, "Buffer too small");
    return result;
  }
  std::string result;
  bool tooLarge = false;
  std::vector<FileOpenRequest> requests;
};

class FakeFolderPicker : public FolderPicker {
 public:
  std::string browse(const std::string& title, const std::string& startFolder) override {
    titles.push_back(title);
    startFolders.push_back(startFolder);
    // As with the file dialog, the title and start folder are recorded even when the picker then
    // throws.
    if (errorNumber) throw RuntimeError(errorNumber, "Simulated failure");
    return result;
  }
  std::string result;   // "" means cancelled
  int errorNumber = 0;  // non-zero: the picker fails with this error
  std::vector<std::string> titles;
  std::vector<std::string> startFolders;
};

class FakeClock : public Clock {
 public:
  double secondsSinceMidnight() const override { return seconds; }
  // Only records the length and returns at once; seconds does not advance, so a test that waits on
  // the clock must move it itself, for example from onSleep.
  void sleepMilliseconds(int milliseconds) override {
    sleeps.push_back(milliseconds);
    if (onSleep) onSleep();
  }
  double seconds = 0;
  std::vector<int> sleeps;
  std::function<void()> onSleep;
};

class FakeRandom : public RandomSource {
 public:
  void seed(double value) override { seeds.push_back(value); }
  // Every call returns the same value; seed only records its argument and changes nothing.
  double next() override { return value; }
  double value = 0.5;
  std::vector<double> seeds;
};

class FakeEventPump : public EventPump {
 public:
  void processPendingEvents() override {
    ++passes;
    if (onPass) onPass();
  }
  int passes = 0;
  std::function<void()> onPass;  // simulates a handler that runs meanwhile
};

class FakeShell : public Shell {
 public:
  void open(const std::string& target) override { opened.push_back(target); }
  std::vector<std::string> opened;
};

class FakeSpecialFolders : public SpecialFolders {
 public:
  std::string desktop() const override { return desktopPath; }
  std::string programFolder() const override { return programPath; }
  std::string desktopPath = "C:\\Users\\Ann\\Desktop";
  std::string programPath = "C:\\Program Files\\Quillvane";
};

class FakeEnvironment : public Environment {
 public:
  // A variable that is set, even to an empty text, is returned as set; only an absent name gives
  // nullopt.
  std::optional<std::string> get(const std::string& name) const override {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> variables;
};

// Processes that end after a set number of status reads.
class FakeProcesses : public Processes {
 public:
  struct Script {
    int runningPolls = 0;  // status reads that still report "running"
    int exitCode = 0;
    int startError = 0;  // non-zero: the start fails with this error
  };
  // The next script is taken before onStart runs and before its start error is checked, so a
  // failed start also consumes one script. Example: scripts holds {runningPolls 2, exitCode 3};
  // start gives id 1001, the first two status reads report running, and every read after that
  // reports ended with 3.
  ProcessStart start(const std::string& commandLine, int windowStyle) override {
    started.push_back(commandLine);
    styles.push_back(windowStyle);
    Script script = scripts.empty() ? Script{} : scripts.front();
    if (!scripts.empty()) scripts.pop_front();
    if (onStart) onStart(commandLine);
    // A failed start returns id 0 and registers nothing in live.
    if (script.startError) return {0, script.startError};
    // Ids count up from 1001 and are never reused.
    const int id = ++lastId;
    live[id] = script;
    return {id, 0};
  }
  ProcessStatus status(int processId) override {
    ++statusReads;
    // at throws std::out_of_range for an id this fake never started.
    Script& script = live.at(processId);
    if (script.runningPolls > 0) {
      --script.runningPolls;
      return {true, 0};
    }
    return {false, script.exitCode};
  }
  // Only records the id; the script stays in live, so status can still be read afterwards.
  void release(int processId) override { released.push_back(processId); }

  std::deque<Script> scripts;  // one per start, in order; default: ends at once with 0
  std::function<void(const std::string&)> onStart;
  std::vector<std::string> started;
  std::vector<int> styles;
  std::vector<int> released;
  std::map<int, Script> live;
  int statusReads = 0;
  int lastId = 1000;
};

class FakeResources : public CarriedResources {
 public:
  std::span<const uint8_t> load(int id) const override {
    const auto it = files.find(id);
    if (it == files.end()) throw RuntimeError(326, "Resource with identifier not found");
    // The span points into the stored vector and stays valid only while files keeps that entry
    // unchanged.
    return {it->second.data(), it->second.size()};
  }
  std::map<int, std::vector<uint8_t>> files;
};

}  // namespace qv
