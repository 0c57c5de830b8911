// The universe a serve run answers from: the database read again whenever
// its file changes, the last good version kept when a new one cannot be
// read, the whole map laid out once for each content (in a thread of its
// own for a large one, and kept in memory and in the user's cache folder),
// and the answers of the analyses of the whole universe made ahead in
// another thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "serve/kept_answers.h"
#include "serve/map_positions.h"
#include "universe/universe.h"

namespace halcyra {

// One version of the universe and its map, never changed once made but
// for the answers it keeps and its map document, given once laid out.
struct MapSnapshot {
  std::unique_ptr<const Universe> universe;
  long long version = 0;     // 1 for the first, one more for each reading after
  std::string graph;         // the whole map's LayoutGraph: what moves its sectors
  mutable KeptAnswers kept;  // the answers of the kept endpoints for this version

  // Returns the /api/universe answer, or null while the map is laid out.
  std::shared_ptr<const std::string> Document() const;
  // Gives the snapshot its /api/universe answer.
  void SetDocument(std::string document) const;

 private:
  mutable std::mutex documentMutex_;
  mutable std::shared_ptr<const std::string> document_;
};

// How a served universe lays out its map.
struct LayoutSettings {
  std::string cacheFolder;  // where layouts are kept between runs; empty: nowhere
  // Maps of up to this many sectors are laid out before the version is
  // served; larger ones in the layout thread while it is served.
  int largestLaidOutAtOnce = 2000;
  std::ostream* notices = nullptr;  // one line for each layout that cannot be kept
};

// What the layout thread is doing: nothing, or laying out a map.
struct LayoutProgress {
  bool layingOut = false;
  int sectors = 0;       // of the map being laid out
  double seconds = 0.0;  // since it began
};

class ServedUniverse {
 public:
  // Serves loaded, read from the database file databaseName, as version 1.
  ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded,
                 LayoutSettings settings = {});
  // Waits for the answers being made ahead, stopping after the current one,
  // and for a layout under way.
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

  // Returns what the layout thread is doing.
  LayoutProgress Progress() const;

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
  // Makes the snapshot of universe, its document made at once when its
  // layout is kept or small, else left to the layout thread; its answers
  // are made ahead once it is laid out.
  std::shared_ptr<const MapSnapshot> MakeSnapshot(std::unique_ptr<Universe> universe,
                                                  long long version);
  // Returns the layout of graph: kept in memory, kept on disk, or laid out
  // now (and kept in both).
  MapPositions LayoutOf(const std::string& graph, int sectorCount);
  // Writes the document of snapshot from positions; returns the warning
  // when they could not be laid out, or an empty text.
  std::string Document(const MapSnapshot& snapshot, const MapPositions& positions);
  // The thread layouter_: lays out each snapshot given until the server
  // closes.
  void LayOutAhead();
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
  const LayoutSettings settings_;
  std::mutex graphvizMutex_;                       // Graphviz lays out one graph at a time
  std::mutex layoutsMutex_;                        // guards layouts_
  std::map<std::uint64_t, MapPositions> layouts_;  // hash of the map graph -> its layout
  std::mutex aroundMutex_;
  std::map<std::size_t, MapPositions> aroundLayouts_;  // the same for the local maps
  std::mutex aheadMutex_;                              // guards aheadNext_ and closing_
  std::condition_variable aheadWake_;
  std::shared_ptr<const MapSnapshot> aheadNext_;  // the version to answer ahead next
  bool closing_ = false;
  std::thread ahead_;
  mutable std::mutex layoutMutex_;  // guards the five below
  std::condition_variable layoutWake_;
  bool layoutClosing_ = false;
  std::shared_ptr<const MapSnapshot> layoutNext_;  // the version to lay out next
  LayoutProgress progress_;
  std::chrono::steady_clock::time_point layoutStart_;
  std::thread layouter_;
};

}  // namespace halcyra
