#include "serve/served_universe.h"

#include <sys/stat.h>

#include <functional>
#include <sstream>
#include <utility>

#include "chart/chart_database.h"
#include "maps/map_area.h"
#include "serve/command_endpoints.h"
#include "serve/map_document.h"

namespace halcyra {

namespace {

// Layouts kept for contents served before, so that a database changed back
// and forth, or changed only in its notes, is not laid out again.
constexpr std::size_t KeptLayouts = 8;
constexpr std::size_t KeptAroundLayouts = 256;

}  // namespace

ServedUniverse::ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded)
    : databaseName_(std::move(databaseName)),
      stamp_(Stamp(databaseName_)),
      lastLook_(std::chrono::steady_clock::now()) {
  current_ = MakeSnapshot(std::move(loaded), 1);
  ahead_ = std::thread([this] { AnswerAhead(); });
  KeepAnswersAhead(current_);
}

ServedUniverse::~ServedUniverse() {
  {
    const std::lock_guard lock(aheadMutex_);
    closing_ = true;
  }
  aheadWake_.notify_one();
  ahead_.join();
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
  const std::string graph = AreaGraph(*universe, *area);
  const std::size_t key = std::hash<std::string>{}(graph);
  auto kept = layouts_.find(key);
  if (kept == layouts_.end()) {
    if (layouts_.size() >= KeptLayouts) layouts_.clear();
    kept = layouts_.emplace(key, LayOutGraph(graph)).first;
  }
  if (!kept->second.ok) warning_ = "the map could not be laid out: " + kept->second.error;
  auto snapshot = std::make_shared<MapSnapshot>();
  snapshot->version = version;
  snapshot->universeDocument = WriteMapDocument(*universe, *area, kept->second, version);
  snapshot->universe = std::move(universe);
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
  KeepAnswersAhead(current_);
}

std::shared_ptr<const MapSnapshot> ServedUniverse::Current() const {
  const std::lock_guard lock(mutex_);
  return current_;
}

ServedUniverse::AroundMap ServedUniverse::Around(const MapSnapshot& snapshot, SectorNumber centre,
                                                 int depth) {
  auto area = std::make_unique<MapArea>();
  ChooseAround(*snapshot.universe, centre, depth, *area);
  const std::string graph = AreaGraph(*snapshot.universe, *area);
  const std::size_t key = std::hash<std::string>{}(graph);
  const std::lock_guard lock(aroundMutex_);
  auto kept = aroundLayouts_.find(key);
  if (kept == aroundLayouts_.end()) {
    if (aroundLayouts_.size() >= KeptAroundLayouts) aroundLayouts_.clear();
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
