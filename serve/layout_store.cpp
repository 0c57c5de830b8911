/*
 * Answers requests for map layouts from memory, then for whole maps from disk, and lays out the
 * rest one at a time on a single thread. A caller that waits looks for a kept layout first and
 * queues a job only on a miss; the job looks again before it runs Graphviz, then fills the tables.
 * The mutex guards queue, tables and progress, and is let go during file access, layout and the
 * callbacks of finished jobs.
 */
#include "serve/layout_store.h"

#include <future>
#include <utility>

#include "chart/chart_diagnostic.h"
#include "serve/layout_cache.h"

namespace halcyra {

namespace {

// Returns settings without their cache folder unless it is the user's own,
// saying so once.
LayoutSettings WithOwnCacheFolder(LayoutSettings settings) {
  std::string reason;
  if (!settings.cacheFolder.empty() && !OwnCacheFolder(settings.cacheFolder, reason)) {
    if (settings.notices) {
      ChartDiagnostic(*settings.notices)
          << "the map's layouts are not kept: " << reason << std::endl;
    }
    // Kept and Do both test for an empty folder, so clearing it turns off reading and writing
    // alike.
    settings.cacheFolder.clear();
  }
  return settings;
}

}  // namespace

// The budgets are read from settings_ because the parameter has been moved from by then. settings_
// is const, so callers and the layout thread read it without the mutex.
LayoutStore::LayoutStore(LayoutSettings settings)
    : settings_(WithOwnCacheFolder(std::move(settings))),
      whole_(settings_.wholeBytes),
      local_(settings_.localBytes),
      thread_([this] { Work(); }) {}

LayoutStore::~LayoutStore() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, or the layout thread could test its wait condition just before and then
    // miss the notification.
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::optional<MapPositions> LayoutStore::Kept(const std::string& graph, int sectorCount) {
  const std::uint64_t key = LayoutHash(graph);
  {
    const std::lock_guard lock(mutex_);
    if (std::optional<MapPositions> kept = whole_.Find(key)) return kept;
  }
  MapPositions positions;
  if (settings_.cacheFolder.empty() ||
      !ReadCachedLayout(LayoutCachePath(settings_.cacheFolder, graph, sectorCount), graph,
                        sectorCount, positions)) {
    return std::nullopt;
  }
  const std::lock_guard lock(mutex_);
  whole_.Keep(key, positions, positions.Bytes());
  return positions;
}

MapPositions LayoutStore::Whole(const std::string& graph, int sectorCount) {
  if (std::optional<MapPositions> kept = Kept(graph, sectorCount)) return std::move(*kept);
  return Wait(graph, sectorCount);
}

void LayoutStore::WholeAhead(std::string graph, int sectorCount,
                             std::function<void(const MapPositions&)> done) {
  {
    const std::lock_guard lock(mutex_);
    ahead_ = Job{std::move(graph), sectorCount, std::move(done)};
  }
  wake_.notify_one();
}

MapPositions LayoutStore::Local(const std::string& graph) {
  {
    const std::lock_guard lock(mutex_);
    if (std::optional<MapPositions> kept = local_.Find(LayoutHash(graph))) return std::move(*kept);
  }
  return Wait(graph, 0);
}

MapPositions LayoutStore::Wait(std::string graph, int sectorCount) {
  std::promise<MapPositions> laidOut;
  std::future<MapPositions> result = laidOut.get_future();
  {
    const std::lock_guard lock(mutex_);
    // The callback refers to a promise on this stack, which lasts because get() blocks until the
    // value is set. Each queued job must therefore be answered exactly once, by Work's loop or at
    // closing. A done callback must not end up here: the layout thread would wait for itself.
    waited_.push_back(Job{std::move(graph), sectorCount, [&laidOut](const MapPositions& positions) {
                            laidOut.set_value(positions);
                          }});
  }
  wake_.notify_one();
  return result.get();
}

MapPositions LayoutStore::Do(const Job& job) {
  const std::uint64_t key = LayoutHash(job.graph);
  if (job.sectorCount == 0) {
    {
      const std::lock_guard lock(mutex_);
      if (std::optional<MapPositions> kept = local_.Find(key)) return std::move(*kept);
    }
    MapPositions positions = LayOutGraph(job.graph);
    const std::lock_guard lock(mutex_);
    local_.Keep(key, positions, positions.Bytes());
    return positions;
  }
  // Laid out while the job waited, or kept on disk.
  if (std::optional<MapPositions> kept = Kept(job.graph, job.sectorCount)) return std::move(*kept);
  MapPositions positions = LayOutGraph(job.graph);
  // A failed layout goes into the memory table with its error but never to disk, so a later run
  // tries again.
  if (positions.ok && !settings_.cacheFolder.empty()) {
    const std::string failure =
        WriteCachedLayout(LayoutCachePath(settings_.cacheFolder, job.graph, job.sectorCount),
                          job.graph, job.sectorCount, positions);
    if (!failure.empty() && settings_.notices) {
      ChartDiagnostic(*settings_.notices)
          << "the map's layout is not kept: " << failure << std::endl;
    }
  }
  const std::lock_guard lock(mutex_);
  whole_.Keep(key, positions, positions.Bytes());
  return positions;
}

void LayoutStore::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || !waited_.empty() || ahead_; });
    if (closing_) break;
    Job job;
    // With A and B waited for and C given ahead, the order is A, B, C. A job under way is not
    // interrupted, so a local view may wait for a whole map already begun.
    if (waited_.empty()) {
      job = std::move(*ahead_);
      ahead_.reset();
    } else {
      job = std::move(waited_.front());
      waited_.pop_front();
    }
    if (job.sectorCount != 0) {
      progress_ = {true, job.sectorCount, 0.0};
      started_ = std::chrono::steady_clock::now();
    }
    // Do takes the mutex itself, so holding it here would deadlock.
    lock.unlock();
    const MapPositions positions = Do(job);
    job.done(positions);
    lock.lock();
    progress_ = {};
  }
  // A caller still waiting gets what cannot be laid out.
  for (Job& job : waited_) {
    MapPositions none;
    none.error = "the server is closing";
    // Runs with the mutex held, which suits callbacks that only fulfil Wait's promise.
    job.done(none);
  }
}

LayoutProgress LayoutStore::Progress() const {
  const std::lock_guard lock(mutex_);
  LayoutProgress progress = progress_;
  // The stored seconds stay 0.0; the time is worked out at each call from started_.
  if (progress.layingOut) {
    progress.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }
  return progress;
}

std::size_t LayoutStore::WholeBytes() const {
  const std::lock_guard lock(mutex_);
  return whole_.Bytes();
}

std::size_t LayoutStore::LocalBytes() const {
  const std::lock_guard lock(mutex_);
  return local_.Bytes();
}

}  // namespace halcyra
