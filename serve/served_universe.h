// The universe a serve run answers from: the database read again whenever
// its file changes, the last good version kept when a new one cannot be
// read, the whole map laid out once for each content, and the answers of
// the analyses of the whole universe made ahead in a thread of their own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "serve/kept_answers.h"
#include "serve/map_positions.h"
#include "universe/universe.h"

namespace halcyra {

// One version of the universe and its map, never changed once made but
// for the answers it keeps.
struct MapSnapshot {
  std::unique_ptr<const Universe> universe;
  long long version = 0;         // 1 for the first, one more for each reading after
  std::string universeDocument;  // the /api/universe answer
  mutable KeptAnswers kept;      // the answers of the kept endpoints for this version
};

class ServedUniverse {
 public:
  // Serves loaded, read from the database file databaseName, as version 1.
  ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded);
  // Waits for the answers being made ahead, stopping after the current one.
  ~ServedUniverse();
  ServedUniverse(const ServedUniverse&) = delete;
  ServedUniverse& operator=(const ServedUniverse&) = delete;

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
  // Has the thread ahead_ make the answers of RequestsToKeepAhead for
  // snapshot, leaving those of the version before unmade; returns at once.
  void KeepAnswersAhead(std::shared_ptr<const MapSnapshot> snapshot);
  // The thread ahead_: makes the answers of each snapshot given until the
  // server closes.
  void AnswerAhead();

  const std::string databaseName_;
  mutable std::mutex mutex_;
  std::shared_ptr<const MapSnapshot> current_;
  std::string warning_;
  FileStamp stamp_;
  std::chrono::steady_clock::time_point lastLook_;
  std::map<std::size_t, MapPositions> layouts_;  // hash of the map graph -> its layout
  std::mutex aroundMutex_;
  std::map<std::size_t, MapPositions> aroundLayouts_;  // the same for the local maps
  std::mutex aheadMutex_;                              // guards aheadNext_ and closing_
  std::condition_variable aheadWake_;
  std::shared_ptr<const MapSnapshot> aheadNext_;  // the version to answer ahead next
  bool closing_ = false;
  std::thread ahead_;
};

}  // namespace halcyra
