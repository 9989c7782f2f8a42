/*
 * Tests RunAndWait, which starts a command line and reads the process status once per poll, with
 * one 100 ms sleep per read, until the process ends. It then releases the process and returns the
 * exit code, or a negative result at once when the start fails. An optional RunnerBar gets a
 * "Please wait.. n" counter from the fiftieth poll, its plain text back at the end, and a value
 * that creeps by a step taken from the file count up to a cap. Most tests script fake processes;
 * RealProcessTest uses PosixProcesses with a clock that really sleeps.
 */
#include "convert/process_runner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/command_line.h"
#include "platform/fakes/fake_platform.h"
#include "platform/posix/posix_processes.h"

namespace qv {
namespace {

class ProcessRunnerTest : public ::testing::Test {
 protected:
  // A process that is still running at its first `pollsRunning` exit-code reads.
  int run(int pollsRunning, int exitCode, RunnerBar bar) {
    // The script is queued for the next started process; a third field of zero means the start
    // succeeds.
    fake.processes.scripts.push_back({pollsRunning, exitCode, 0});
    return RunAndWait(platform, "\"/t/tool\" x", 0, bar);
  }
  RunnerBar withBar(std::string text, int value, int fileCount) {
    // The fake bar, with the text, the value and the file count the run starts from.
    return {&fake.progressBar, std::move(text), value, fileCount};
  }

  FakePlatform fake{PathStyle::Posix};
  Platform platform = fake.platform();
};

TEST_F(ProcessRunnerTest, ProcessAlreadyEndedIsPolledExactlyOnce) {
  EXPECT_EQ(run(0, 7, withBar("Processing: a.pdf", 50, 2)), 7);
  // A process that has already ended still costs one read and one sleep; the text is set once and
  // no value is set.
  EXPECT_EQ(fake.processes.statusReads, 1);
  EXPECT_EQ(fake.clock.sleeps, std::vector<int>{100});
  EXPECT_EQ(fake.progressBar.texts, std::vector<std::string>{"Processing: a.pdf"});
  EXPECT_TRUE(fake.progressBar.values.empty());
  EXPECT_EQ(fake.processes.released, std::vector<int>{fake.processes.lastId});
}

TEST_F(ProcessRunnerTest, ProcessEndingLaterIsNoticedAtTheNextPoll) {
  EXPECT_EQ(run(3, 0, withBar("Processing: a.pdf", 50, 2)), 0);
  // Three running reads plus the final read make four reads, with one 100 ms sleep each.
  EXPECT_EQ(fake.processes.statusReads, 4);
  EXPECT_EQ(fake.clock.sleeps, std::vector<int>(4, 100));
  EXPECT_EQ(fake.progressBar.texts, std::vector<std::string>{"Processing: a.pdf"});
}

TEST_F(ProcessRunnerTest, MissingProgramGivesANegativeResultAtOnce) {
  fake.processes.scripts.push_back({0, 0, 2});
  // The script's start failure 2 gives this negative result before any sleep, bar text or event
  // pass.
  EXPECT_EQ(RunAndWait(platform, "\"/missing\"", 0, withBar("x", 1, 1)), -2147221502);
  EXPECT_TRUE(fake.clock.sleeps.empty());
  EXPECT_TRUE(fake.progressBar.texts.empty());
  EXPECT_EQ(fake.events.passes, 0);
}

TEST_F(ProcessRunnerTest, WithoutABarNoBarPropertyIsTouched) {
  // RunnerBar{} has no bar, so 201 polls pass without any text or value being set.
  EXPECT_EQ(run(200, 3, RunnerBar{}), 3);
  EXPECT_EQ(fake.clock.sleeps.size(), 201u);
  EXPECT_TRUE(fake.progressBar.texts.empty());
  EXPECT_TRUE(fake.progressBar.values.empty());
}

TEST_F(ProcessRunnerTest, WaitingTextCountsFromTheFiftiethPoll) {
  // 51 running reads plus the final read make 52 polls: polls 50, 51 and 52 show counters 0 to 2,
  // and then the plain text is restored.
  run(51, 0, withBar("Processing: a.pdf", 25, 4));
  EXPECT_EQ(fake.progressBar.texts,
            (std::vector<std::string>{"Processing: a.pdf, Please wait.. 0",
                                      "Processing: a.pdf, Please wait.. 1",
                                      "Processing: a.pdf, Please wait.. 2", "Processing: a.pdf"}));
}

TEST_F(ProcessRunnerTest, EmptyBarTextWaitsWithoutCommaAndEndsAsProgressBar) {
  // 50 polls reach the fiftieth exactly once. With empty text the counter has no leading comma,
  // and the end sets "Progress Bar" instead of the empty text.
  run(49, 0, withBar("", 0, 1));
  EXPECT_EQ(fake.progressBar.texts, (std::vector<std::string>{"Please wait.. 0", "Progress Bar"}));
}

// The bar values the creeping sets while a process runs for `polls` polls.
struct CreepCase {
  // The file count the step is derived from; zero stops the creeping.
  int fileCount;
  int barValue;
  // Total status reads, so the script reports running for polls - 1 of them.
  int polls;
  std::vector<double> values;
};

TEST_F(ProcessRunnerTest, BarValueCreepsByTheStepUpToTheCap) {
  const CreepCase cases[] = {
      // The worked example: 4 files, the first one: step 2, cap 48.
      {4, 25, 2000, {25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 48, 48}},
      // One file: step 10, cap 190, values above 100 reach the bar as they are.
      {1, 100, 1500, {100, 110, 120, 130, 140, 150, 160, 170, 180, 190}},
      // 20 files: the step rounds to 0 and the value never moves.
      {20, 5, 400, {5, 5, 5}},
      // An emptied list: no creeping, and the wait still lasts to the end.
      {0, 60, 400, {}},
  };
  // Values and sleeps are cleared so each case is counted alone, and exactly polls sleeps must be
  // recorded.
  for (const CreepCase& c : cases) {
    fake.progressBar.values.clear();
    fake.clock.sleeps.clear();
    run(c.polls - 1, 0, withBar("Processing: a.pdf", c.barValue, c.fileCount));
    EXPECT_EQ(fake.progressBar.values, c.values) << c.fileCount << " files";
    EXPECT_EQ(fake.clock.sleeps.size(), static_cast<size_t>(c.polls)) << c.fileCount << " files";
  }
}

TEST(CreepingRule, StepRoundsHalvesToEven) {
  // First creep (counter 200) from 0: the value is the step itself.
  const std::pair<int, double> steps[] = {{1, 10}, {2, 5},  {3, 3},  {4, 2},
                                          {10, 1}, {19, 1}, {20, 0}, {50, 0}};
  // Every pair matches a step of 10 divided by the count, rounded half to even: 10/4 = 2.5 gives
  // 2, 10/19 ≈ 0.53 gives 1, and 10/20 = 0.5 gives 0.
  for (const auto& [count, step] : steps) EXPECT_EQ(CreepingValue(200, 0, count), step) << count;
}

TEST(RoundHalfToEven, RoundsHalvesToTheEvenNeighbour) {
  // Halves go to the even neighbour, negatives included; other values round normally, as 100/3
  // gives 33 and 66.7 gives 67.
  const std::pair<double, double> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},        {3.5, 4},
                                             {-0.5, 0}, {-1.5, -2}, {100.0 / 3, 33}, {66.7, 67}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

TEST_F(ProcessRunnerTest, WindowStyleOutOfRangeOrMissingBecomesSix) {
  for (const std::optional<int> style :
       {std::optional<int>(), std::optional<int>(-1), std::optional<int>(7), std::optional<int>(0),
        std::optional<int>(3)})
    RunAndWait(platform, "\"/t/tool\"", style, {});
  // A missing style, -1 and 7 all become 6, while 0 and 3 pass unchanged.
  EXPECT_EQ(fake.processes.styles, (std::vector<int>{6, 6, 6, 0, 3}));
}

class FailingBar : public FakeProgressBar {
 public:
  // Every value set throws, which stands for a bar that rejects the creeping value.
  void setValue(double) override { throw std::runtime_error("Overflow"); }
};

TEST_F(ProcessRunnerTest, BarFailureReachesTheCallerOnlyAfterTheProcessEnded) {
  FailingBar bar;
  fake.processes.scripts.push_back({300, 0, 0});
  // The throw is held back: all 301 reads happen and the process is released once before the
  // exception reaches the caller.
  EXPECT_THROW(RunAndWait(platform, "\"/t/tool\"", 0, {&bar, "x", 10, 2}), std::runtime_error);
  EXPECT_EQ(fake.processes.statusReads, 301);
  EXPECT_EQ(fake.processes.released.size(), 1u);
}

// The real process layer, with a clock that really sleeps.
class SleepingClock : public FakeClock {
 public:
  void sleepMilliseconds(int milliseconds) override {
    FakeClock::sleepMilliseconds(milliseconds);
    // Recording the sleep first keeps the poll count, and the real sleep gives the child process
    // time to finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

class RealProcessTest : public ::testing::Test {
 protected:
  int run(const std::string& commandLine) {
    Platform platform{fake.files,        fake.settings, fake.messages,    fake.fileDialog,
                      fake.folderPicker, clock,         fake.random,      fake.events,
                      fake.shell,        fake.folders,  fake.environment, processes,
                      fake.resources};
    return RunAndWait(platform, commandLine, 0, {});
  }
  FakePlatform fake{PathStyle::Posix};
  SleepingClock clock;
  PosixProcesses processes;
};

TEST_F(RealProcessTest, WaitsForAShortProcessAndReturnsItsExitCode) {
  // The 0.3 s the child sleeps, against 100 ms polls, needs at least three polls.
  EXPECT_EQ(run(QuoteArgument("/bin/sh") + " -c " + QuoteArgument("sleep 0.3; exit 3")), 3);
  EXPECT_GE(clock.sleeps.size(), 3u);
}

TEST_F(RealProcessTest, EveryQuotedPathReachesTheProgramAsOneArgument) {
  // "sh" becomes $0, so $# counts only the two quoted arguments. Exit code 2 shows that quotes, &,
  // $(...), ; and trailing backslashes all arrived intact as single arguments.
  const std::string command = QuoteArgument("/bin/sh") + " -c " + QuoteArgument("exit $#") +
                              " sh " + QuoteArgument(R"(/in/say "hi" & $(rm -rf x); \".pdf)") +
                              " " + QuoteArgument("a b\\");
  EXPECT_EQ(run(command), 2);
}

TEST_F(RealProcessTest, ProcessThatCannotBeQueriedCountsAsEndedWithZero) {
  // The test's own process is not a child, so its status query reports not running with exit code
  // 0.
  EXPECT_EQ(processes.status(getpid()).running, false);
  EXPECT_EQ(processes.status(getpid()).exitCode, 0);
}

TEST_F(RealProcessTest, MissingProgramGivesTheStartFailure) {
  // The real start failure gives the same value as the fake's start failure 2 in the earlier test.
  EXPECT_EQ(run("\"/nonexistent/doctopdf-3rdparty.exe\" --mode=1"), -2147221504 + 2);
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace qv
