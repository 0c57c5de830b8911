/*
 * Holds the served snapshot behind one lock and swaps in a new one when the stamp of the database
 * file changes. Refresh checks from cheap to costly: the time since the last look, the stamp, the
 * kind of file, then a full reading; a failure there sets the warning and leaves current_ alone.
 * The maker runs under that same lock, which is not recursive, so it must not call Refresh,
 * Current or Warning on this object.
 */
#include "serve/universe_versions.h"

#include <sys/stat.h>

#include <sstream>
#include <utility>

#include "chart/chart_database.h"

namespace halcyra {

std::shared_ptr<const std::string> MapSnapshot::Document() const {
  const std::lock_guard lock(documentMutex_);
  return document_;
}

std::string MapSnapshot::LayoutWarning() const {
  const std::lock_guard lock(documentMutex_);
  return layoutWarning_;
}

void MapSnapshot::SetDocument(std::string document, std::string warning) const {
  // The text is allocated before the lock is taken, so readers wait only for the swap.
  auto made = std::make_shared<const std::string>(std::move(document));
  const std::lock_guard lock(documentMutex_);
  document_ = std::move(made);
  layoutWarning_ = std::move(warning);
}

UniverseVersions::UniverseVersions(std::string databaseName, std::unique_ptr<Universe> loaded,
                                   SnapshotMaker make)
    : databaseName_(std::move(databaseName)),
      make_(std::move(make)),
      stamp_(Stamp(databaseName_)),
      lastLook_(std::chrono::steady_clock::now()) {
  const std::lock_guard lock(mutex_);
  current_ = make_(std::move(loaded), 1);
  // Shares ownership, so that First() stays valid after version 1 is replaced.
  first_ = current_->universe;
}

UniverseVersions::FileStamp UniverseVersions::Stamp(const std::string& name) {
  struct stat status {};
  // A file that stat cannot reach stamps as -1, -1, which no existing file has, so its loss counts
  // as one change. Otherwise 5 s and 20 ns make 5000000020.
  if (stat(name.c_str(), &status) != 0) return {};
  return {static_cast<long long>(status.st_size),
          static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

void UniverseVersions::Refresh() {
  const std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < std::chrono::seconds(1)) return;
  lastLook_ = now;
  const FileStamp stamp = Stamp(databaseName_);
  if (stamp == stamp_) return;
  // Recorded before the reading, so a file that fails is not tried again at each look, but only
  // once its stamp differs again.
  stamp_ = stamp;
  // Only a regular file is read again: a named pipe that nothing writes to,
  // put in its place, would hold this request, and every other waiting for
  // the lock, for ever.
  struct stat status {};
  if (stat(databaseName_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    warning_ = databaseName_ + ": not a regular file any more; still showing version " +
               std::to_string(current_->version);
    return;
  }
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
  // Only a successful reading uses up a number: after version 2, a failed reading and then a good
  // one give version 3. Callers still holding the old snapshot keep it alive.
  current_ = make_(std::move(fresh), current_->version + 1);
}

std::shared_ptr<const MapSnapshot> UniverseVersions::Current() const {
  const std::lock_guard lock(mutex_);
  return current_;
}

std::string UniverseVersions::Warning() const {
  const std::lock_guard lock(mutex_);
  return warning_;
}

}  // namespace halcyra
