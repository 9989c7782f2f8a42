#include "page_watchdog.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>

#include "page_budget.h"

namespace pdf {

namespace {

// How often the watchdog looks: a runaway page goes on this long at most
// past its limit.
constexpr std::chrono::milliseconds kPoll{5};

// The cookie is shared with the reading thread without a lock, as MuPDF
// intends: it only ever reads progress and writes abort.
int Progress(const fz_cookie& cookie) {
  return *static_cast<const volatile int*>(&cookie.progress);
}

void Abort(fz_cookie& cookie) {
  *static_cast<volatile int*>(&cookie.abort) = 1;
}

std::chrono::nanoseconds Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

PageWatchdog::PageWatchdog() {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: pages are read under their counted limits only.
  }
}

PageWatchdog::~PageWatchdog() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PageWatchdog::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  while (!stopping_) {
    wake_.wait_for(hold, kPoll);
    for (Watch* w : watched_) Check(*w);
  }
}

void PageWatchdog::Check(Watch& w) {
  if (Now(w.clock_) > w.deadline_) {
    w.out_of_time_ = true;
    Abort(w.cookie_);
  } else if (Progress(w.cookie_) > kMaxStreamOperators) {
    Abort(w.cookie_);
  }
}

PageWatchdog::Watch::Watch(PageWatchdog& dog) : dog_(dog) {
  if (pthread_getcpuclockid(pthread_self(), &clock_) != 0) clock_ = CLOCK_MONOTONIC;
  deadline_ = Now(clock_) + kMaxPageTime;
  std::lock_guard<std::mutex> hold(dog_.lock_);
  dog_.watched_.push_back(this);
}

PageWatchdog::Watch::~Watch() {
  std::lock_guard<std::mutex> hold(dog_.lock_);
  std::erase(dog_.watched_, this);
}

fz_cookie* PageWatchdog::Watch::NextRun() {
  std::lock_guard<std::mutex> hold(dog_.lock_);
  cookie_.progress = 0;
  if (!out_of_time_) cookie_.abort = 0;
  return &cookie_;
}

}  // namespace pdf
