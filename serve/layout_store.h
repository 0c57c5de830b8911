// The web map's layouts: one thread that alone calls Graphviz, and the
// layouts it made, kept in memory within a budget of bytes (whole maps and
// local views apart) and, for whole maps, in the user's cache folder.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "serve/lru_table.h"
#include "serve/map_positions.h"

namespace halcyra {

// How the web map's layouts are made and kept.
struct LayoutSettings {
  std::string cacheFolder;  // where layouts are kept between runs; empty: nowhere
  // Maps of up to this many sectors are laid out before the version is
  // served; larger ones in the layout thread while it is served.
  int largestLaidOutAtOnce = 2000;
  std::ostream* notices = nullptr;  // one line for each layout that cannot be kept
  // Most bytes the layouts kept in memory take: whole maps, local views.
  std::size_t wholeBytes = std::size_t{8} << 20;
  std::size_t localBytes = std::size_t{8} << 20;
};

// What the layout thread is doing: nothing, or laying out a whole map.
struct LayoutProgress {
  bool layingOut = false;
  int sectors = 0;       // of the map being laid out
  double seconds = 0.0;  // since it began
};

// Safe to use from several threads at once. Each graph is a LayoutGraph,
// which keys its layout.
class LayoutStore {
 public:
  // Uses settings' cache folder only when OwnCacheFolder accepts it, else
  // says why once on notices and keeps nothing on disk.
  explicit LayoutStore(LayoutSettings settings);
  // Waits for the layout under way; one given ahead and not begun is left.
  ~LayoutStore();
  LayoutStore(const LayoutStore&) = delete;
  LayoutStore& operator=(const LayoutStore&) = delete;

  // Returns the layout of the whole map graph of a universe of sectorCount
  // sectors kept in memory or in the cache folder, or nothing.
  std::optional<MapPositions> Kept(const std::string& graph, int sectorCount);

  // Returns the layout of the whole map graph: kept, or laid out by the
  // layout thread now (waiting for it) and kept.
  MapPositions Whole(const std::string& graph, int sectorCount);

  // Has the layout thread lay out the whole map graph (or read it kept)
  // and call done there with its layout; a later call replaces one not yet
  // begun, whose done is never called. Returns at once.
  void WholeAhead(std::string graph, int sectorCount,
                  std::function<void(const MapPositions&)> done);

  // Returns the layout of a local view's graph: kept in memory, or laid out
  // by the layout thread now (waiting for it) and kept.
  MapPositions Local(const std::string& graph);

  // Returns what the layout thread is doing.
  LayoutProgress Progress() const;

  // Returns the bytes the layouts kept in memory take: whole maps, local
  // views.
  std::size_t WholeBytes() const;
  std::size_t LocalBytes() const;

 private:
  struct Job {
    std::string graph;
    int sectorCount = 0;  // 0: a local view
    std::function<void(const MapPositions&)> done;
  };
  // The layout thread: does the jobs given until the store closes.
  void Work();
  // Does job in the layout thread: memory, disk, or Graphviz; keeps it.
  MapPositions Do(const Job& job);
  // Gives job to the layout thread and waits for its layout.
  MapPositions Wait(std::string graph, int sectorCount);

  const LayoutSettings settings_;
  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::deque<Job> waited_;    // jobs callers wait for, in order
  std::optional<Job> ahead_;  // the whole map to lay out when none is waited for
  bool closing_ = false;
  LruTable<std::uint64_t, MapPositions> whole_;
  LruTable<std::uint64_t, MapPositions> local_;
  LayoutProgress progress_;
  std::chrono::steady_clock::time_point started_;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace halcyra
