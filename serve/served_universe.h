// The universe a serve run answers from: the database read again whenever
// its file changes, the last good version kept when a new one cannot be
// read, and the whole map laid out once for each content.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "serve/map_positions.h"
#include "universe/universe.h"

namespace halcyra {

// One version of the universe and its map, never changed once made.
struct MapSnapshot {
  std::unique_ptr<const Universe> universe;
  long long version = 0;         // 1 for the first, one more for each reading after
  std::string universeDocument;  // the /api/universe answer
};

class ServedUniverse {
 public:
  // Serves loaded, read from the database file databaseName, as version 1.
  ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded);

  // Reads the database again when its size or modification time changed
  // since the last look, looking at most once a second.
  void Refresh();

  // Returns the version being served.
  std::shared_ptr<const MapSnapshot> Current() const;

  // Returns why the file's last change could not be read, or why the map
  // could not be laid out, or an empty text.
  std::string Warning() const;

  const std::string& DatabaseName() const { return databaseName_; }

  // Returns the map document of the sectors within depth warps of centre
  // in snapshot, laid out once for each content of that neighbourhood and
  // kept; or the one-line reason it could not be laid out, ok false.
  struct AroundMap {
    bool ok = false;
    std::string document;  // ok: the /api/around answer; else the reason
  };
  AroundMap Around(const MapSnapshot& snapshot, SectorNumber centre, int depth);

 private:
  struct FileStamp {
    long long size = -1;
    long long modified = -1;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp Stamp(const std::string& name);
  std::shared_ptr<const MapSnapshot> MakeSnapshot(std::unique_ptr<Universe> universe,
                                                  long long version);

  const std::string databaseName_;
  mutable std::mutex mutex_;
  std::shared_ptr<const MapSnapshot> current_;
  std::string warning_;
  FileStamp stamp_;
  std::chrono::steady_clock::time_point lastLook_;
  std::map<std::size_t, MapPositions> layouts_;  // hash of the map graph -> its layout
  std::mutex aroundMutex_;
  std::map<std::size_t, MapPositions> aroundLayouts_;  // the same for the local maps
};

}  // namespace halcyra
