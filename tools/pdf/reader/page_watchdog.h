// A thread that watches the pages being read and aborts, through each
// page's cookie, one that runs out of time (kMaxPageTime of its reading
// thread's processor time, so that a busy machine does not cut pages
// short) or one whose content stream runs over kMaxStreamOperators
// without a drawing call that would notice (page_budget.h).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf {

class PageWatchdog {
 public:
  PageWatchdog();
  ~PageWatchdog();
  PageWatchdog(const PageWatchdog&) = delete;
  PageWatchdog& operator=(const PageWatchdog&) = delete;

  // One page being read by the calling thread, watched from construction
  // to destruction; its time starts at construction.
  class Watch {
   public:
    explicit Watch(PageWatchdog& dog);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The cookie for the next run of the page: its operators count from
    // zero, and an abort that a run's operators caused is lifted (one that
    // time caused stays).
    fz_cookie* NextRun();
    bool OutOfTime() const { return out_of_time_; }

   private:
    friend class PageWatchdog;
    PageWatchdog& dog_;
    fz_cookie cookie_{};
    clockid_t clock_;  // the reading thread's processor time
    std::chrono::nanoseconds deadline_;
    std::atomic<bool> out_of_time_{false};
  };

 private:
  void Run();
  // Aborts the page if it is over its time or operators; under lock_.
  static void Check(Watch& w);

  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<Watch*> watched_;
  std::thread thread_;
};

}  // namespace pdf
