#include "page_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "mupdf_session.h"

namespace pdf {

void WorkOnPages(const PdfSource& source, int count, const ThreadStart& start) {
  const int threads = std::min(source.threads, count);
  std::atomic<int> next{0};
  auto work = [&](fz_context* c, fz_document* d) {
    PageWork page = start(c, d);
    for (int i = next++; i < count; i = next++) page(i);
  };
  std::exception_ptr failed;
  std::mutex failed_lock;
  auto keep_failure = [&] {
    std::lock_guard<std::mutex> hold(failed_lock);
    if (!failed) failed = std::current_exception();
    next = count;
  };
  std::vector<std::thread> pool;
  pool.reserve(std::max(0, threads - 1));
  for (int t = 1; t < threads; ++t) {
    try {
      pool.emplace_back([&] {
        try {
          MupdfSession own(source.store_bytes);
          OpenDocument d(own.context(), source.path);
          work(own.context(), d.get());
        } catch (const PdfError&) {
          // The other threads, the calling one among them, take its pages.
        } catch (...) {
          keep_failure();
        }
      });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running take the pages
    }
  }
  try {
    work(source.ctx, source.doc);
  } catch (...) {
    keep_failure();
  }
  for (auto& t : pool) t.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace pdf
