#include "serve/served_universe.h"

#include <sys/stat.h>

#include <functional>
#include <sstream>
#include <utility>

#include "chart/chart_database.h"
#include "chart/chart_diagnostic.h"
#include "maps/map_area.h"
#include "serve/command_endpoints.h"
#include "serve/layout_cache.h"
#include "serve/map_document.h"

namespace halcyra {

namespace {

// Layouts kept for contents served before, so that a database changed back
// and forth, or changed only in its notes, is not laid out again.
constexpr std::size_t KeptLayouts = 8;
constexpr std::size_t KeptAroundLayouts = 256;

// Returns settings without their cache folder unless it is the user's own,
// saying so once.
LayoutSettings WithOwnCacheFolder(LayoutSettings settings) {
  std::string reason;
  if (!settings.cacheFolder.empty() && !OwnCacheFolder(settings.cacheFolder, reason)) {
    if (settings.notices) {
      ChartDiagnostic(*settings.notices)
          << "the map's layouts are not kept: " << reason << std::endl;
    }
    settings.cacheFolder.clear();
  }
  return settings;
}

}  // namespace

std::shared_ptr<const std::string> MapSnapshot::Document() const {
  const std::lock_guard lock(documentMutex_);
  return document_;
}

void MapSnapshot::SetDocument(std::string document) const {
  auto made = std::make_shared<const std::string>(std::move(document));
  const std::lock_guard lock(documentMutex_);
  document_ = std::move(made);
}

ServedUniverse::ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded,
                               LayoutSettings settings)
    : databaseName_(std::move(databaseName)),
      stamp_(Stamp(databaseName_)),
      lastLook_(std::chrono::steady_clock::now()),
      settings_(WithOwnCacheFolder(std::move(settings))) {
  layouter_ = std::thread([this] { LayOutAhead(); });
  ahead_ = std::thread([this] { AnswerAhead(); });
  // Held as Refresh holds it: the layout thread looks at current_.
  const std::lock_guard lock(mutex_);
  current_ = MakeSnapshot(std::move(loaded), 1);
}

ServedUniverse::~ServedUniverse() {
  {
    const std::lock_guard lock(aheadMutex_);
    closing_ = true;
  }
  aheadWake_.notify_one();
  ahead_.join();
  {
    const std::lock_guard lock(layoutMutex_);
    layoutClosing_ = true;
  }
  layoutWake_.notify_one();
  layouter_.join();
}

MapPositions ServedUniverse::LayoutOf(const std::string& graph, int sectorCount) {
  const std::uint64_t key = LayoutHash(graph);
  {
    const std::lock_guard lock(layoutsMutex_);
    const auto kept = layouts_.find(key);
    if (kept != layouts_.end()) return kept->second;
  }
  const std::string path = settings_.cacheFolder.empty()
                               ? std::string()
                               : LayoutCachePath(settings_.cacheFolder, graph, sectorCount);
  MapPositions positions;
  const bool onDisk = !path.empty() && ReadCachedLayout(path, graph, sectorCount, positions);
  if (!onDisk) {
    {
      const std::lock_guard lock(graphvizMutex_);
      positions = LayOutGraph(graph);
    }
    if (positions.ok && !path.empty()) {
      const std::string failure = WriteCachedLayout(path, graph, sectorCount, positions);
      if (!failure.empty() && settings_.notices) {
        ChartDiagnostic(*settings_.notices)
            << "the map's layout is not kept: " << failure << std::endl;
      }
    }
  }
  if (!positions.ok) positions.at.assign(LargestSectorCount + 1, MapPoint{});
  const std::lock_guard lock(layoutsMutex_);
  if (layouts_.size() >= KeptLayouts) layouts_.clear();
  layouts_.emplace(key, positions);
  return positions;
}

std::string ServedUniverse::Document(const MapSnapshot& snapshot, const MapPositions& positions) {
  auto area = std::make_unique<MapArea>();
  ChooseWholeUniverse(*snapshot.universe, *area);
  snapshot.SetDocument(WriteMapDocument(*snapshot.universe, *area, positions, snapshot.version));
  return positions.ok ? std::string() : "the map could not be laid out: " + positions.error;
}

void ServedUniverse::LayOutAhead() {
  std::unique_lock lock(layoutMutex_);
  for (;;) {
    layoutWake_.wait(lock, [this] { return layoutClosing_ || layoutNext_ != nullptr; });
    if (layoutClosing_) return;
    const std::shared_ptr<const MapSnapshot> snapshot = std::move(layoutNext_);
    layoutNext_.reset();
    progress_ = {true, snapshot->universe->sectorCount, 0.0};
    layoutStart_ = std::chrono::steady_clock::now();
    lock.unlock();
    const std::string failure =
        Document(*snapshot, LayoutOf(snapshot->graph, snapshot->universe->sectorCount));
    if (!failure.empty()) {
      const std::lock_guard warningLock(mutex_);
      warning_ = failure;
    }
    // Only now, so that the layout has every core it can use.
    if (Current() == snapshot) KeepAnswersAhead(snapshot);
    lock.lock();
    progress_ = {};
  }
}

LayoutProgress ServedUniverse::Progress() const {
  const std::lock_guard lock(layoutMutex_);
  LayoutProgress progress = progress_;
  if (progress.layingOut) {
    progress.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - layoutStart_).count();
  }
  return progress;
}

void ServedUniverse::KeepAnswersAhead(std::shared_ptr<const MapSnapshot> snapshot) {
  {
    const std::lock_guard lock(aheadMutex_);
    aheadNext_ = std::move(snapshot);
  }
  aheadWake_.notify_one();
}

void ServedUniverse::AnswerAhead() {
  std::unique_lock lock(aheadMutex_);
  for (;;) {
    aheadWake_.wait(lock, [this] { return closing_ || aheadNext_ != nullptr; });
    if (closing_) return;
    const std::shared_ptr<const MapSnapshot> snapshot = std::move(aheadNext_);
    aheadNext_.reset();
    for (const WebRequest& request : RequestsToKeepAhead()) {
      // A newer version or the end leaves the rest of this one unmade.
      if (closing_ || aheadNext_) break;
      lock.unlock();
      AnswerCommandEndpoint(*FindCommandEndpoint(request.path), request, databaseName_,
                            *snapshot->universe, snapshot->kept);
      lock.lock();
    }
  }
}

ServedUniverse::FileStamp ServedUniverse::Stamp(const std::string& name) {
  struct stat status {};
  if (stat(name.c_str(), &status) != 0) return {};
  return {static_cast<long long>(status.st_size),
          static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

std::shared_ptr<const MapSnapshot> ServedUniverse::MakeSnapshot(std::unique_ptr<Universe> universe,
                                                                long long version) {
  auto area = std::make_unique<MapArea>();
  ChooseWholeUniverse(*universe, *area);
  auto snapshot = std::make_shared<MapSnapshot>();
  snapshot->version = version;
  snapshot->graph = LayoutGraph(*universe, *area);
  snapshot->universe = std::move(universe);
  const std::uint64_t key = LayoutHash(snapshot->graph);
  bool kept = false;
  {
    const std::lock_guard lock(layoutsMutex_);
    kept = layouts_.contains(key);
  }
  // A layout kept on disk is read at once: a server started again answers
  // without waiting.
  MapPositions positions;
  if (!kept && !settings_.cacheFolder.empty() &&
      ReadCachedLayout(
          LayoutCachePath(settings_.cacheFolder, snapshot->graph, snapshot->universe->sectorCount),
          snapshot->graph, snapshot->universe->sectorCount, positions)) {
    const std::lock_guard lock(layoutsMutex_);
    if (layouts_.size() >= KeptLayouts) layouts_.clear();
    layouts_.emplace(key, std::move(positions));
    kept = true;
  }
  if (kept || area->count <= settings_.largestLaidOutAtOnce) {
    // The caller holds mutex_ or has no other thread yet.
    const std::string failure =
        Document(*snapshot, LayoutOf(snapshot->graph, snapshot->universe->sectorCount));
    if (!failure.empty()) warning_ = failure;
    KeepAnswersAhead(snapshot);
  } else {
    // Laid out in the layout thread, or read from the cache folder there.
    {
      const std::lock_guard lock(layoutMutex_);
      layoutNext_ = snapshot;
    }
    layoutWake_.notify_one();
  }
  return snapshot;
}

void ServedUniverse::Refresh() {
  const std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < std::chrono::seconds(1)) return;
  lastLook_ = now;
  const FileStamp stamp = Stamp(databaseName_);
  if (stamp == stamp_) return;
  stamp_ = stamp;
  // Zeroed storage, as the reader expects, of the size the run was given.
  auto fresh = std::make_unique<Universe>();
  SizeUniverse(*fresh, current_->universe->sectorCount);
  std::ostringstream readerWarnings;
  const std::string failure = LoadChartDatabase(databaseName_, *fresh, readerWarnings, true);
  if (!failure.empty()) {
    warning_ = failure + "; still showing version " + std::to_string(current_->version);
    return;
  }
  warning_.clear();
  current_ = MakeSnapshot(std::move(fresh), current_->version + 1);
}

std::shared_ptr<const MapSnapshot> ServedUniverse::Current() const {
  const std::lock_guard lock(mutex_);
  return current_;
}

ServedUniverse::AroundMap ServedUniverse::Around(const MapSnapshot& snapshot, SectorNumber centre,
                                                 int depth) {
  auto area = std::make_unique<MapArea>();
  ChooseAround(*snapshot.universe, centre, depth, *area);
  const std::string graph = LayoutGraph(*snapshot.universe, *area);
  const std::size_t key = std::hash<std::string>{}(graph);
  const std::lock_guard lock(aroundMutex_);
  auto kept = aroundLayouts_.find(key);
  if (kept == aroundLayouts_.end()) {
    if (aroundLayouts_.size() >= KeptAroundLayouts) aroundLayouts_.clear();
    const std::lock_guard graphviz(graphvizMutex_);
    kept = aroundLayouts_.emplace(key, LayOutGraph(graph)).first;
  }
  if (!kept->second.ok) return {false, kept->second.error};
  return {true, WriteMapDocument(*snapshot.universe, *area, kept->second, snapshot.version)};
}

std::string ServedUniverse::Warning() const {
  const std::lock_guard lock(mutex_);
  return warning_;
}

}  // namespace halcyra
