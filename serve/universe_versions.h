// The versions of the universe a serve run answers from: the database read
// again whenever its file changes, the last good version kept when a new
// one cannot be read, and the first version's universe kept throughout.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "serve/kept_answers.h"
#include "universe/universe.h"

namespace halcyra {

// One version of the universe and its map, never changed once made but
// for the answers it keeps and its map document, given once laid out.
struct MapSnapshot {
  std::shared_ptr<const Universe> universe;
  long long version = 0;     // 1 for the first, one more for each reading after
  std::string graph;         // the whole map's LayoutGraph: what moves its sectors
  mutable KeptAnswers kept;  // the answers of the kept endpoints for this version

  // Returns the /api/universe answer, or null while the map is laid out.
  std::shared_ptr<const std::string> Document() const;
  // Returns why the map could not be laid out, or an empty text.
  std::string LayoutWarning() const;
  // Gives the snapshot its /api/universe answer, and the warning of its
  // layout (empty when it was laid out).
  void SetDocument(std::string document, std::string warning) const;

 private:
  mutable std::mutex documentMutex_;  // guards the two below
  mutable std::shared_ptr<const std::string> document_;
  mutable std::string layoutWarning_;
};

// Safe to use from several threads at once; one lock guards it all.
class UniverseVersions {
 public:
  // Makes the snapshot of a universe read as version; called with the
  // versions' lock held, so one version is made at a time.
  using SnapshotMaker =
      std::function<std::shared_ptr<const MapSnapshot>(std::unique_ptr<Universe>, long long)>;

  // Serves loaded, read from the database file databaseName, as version 1.
  UniverseVersions(std::string databaseName, std::unique_ptr<Universe> loaded, SnapshotMaker make);

  // Reads the database again when its size or modification time changed
  // since the last look, looking at most once a second; a name that is no
  // longer a regular file is not read (the last good version stays).
  void Refresh();

  // Returns the version being served.
  std::shared_ptr<const MapSnapshot> Current() const;

  // Returns the universe of version 1, as the run first read it.
  const Universe& First() const { return *first_; }

  // Returns why the file's last change could not be read, or an empty text.
  std::string Warning() const;

  const std::string& DatabaseName() const { return databaseName_; }

 private:
  struct FileStamp {
    long long size = -1;
    long long modified = -1;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp Stamp(const std::string& name);

  const std::string databaseName_;
  const SnapshotMaker make_;
  std::shared_ptr<const Universe> first_;  // set once, before any other thread
  mutable std::mutex mutex_;               // guards the four below
  std::shared_ptr<const MapSnapshot> current_;
  std::string warning_;
  FileStamp stamp_;
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace halcyra
