// The universe a serve run answers from, made of three parts: its versions
// (the database read again when its file changes), the layout store (the
// thread that alone lays maps out, and the layouts kept) and the answers
// made ahead. A version is served once its map is laid out when the layout
// is kept or the map small; a large one is laid out in the layout thread
// while the version answers every other question.
#pragma once

#include <memory>
#include <string>

#include "serve/answers_ahead.h"
#include "serve/layout_store.h"
#include "serve/universe_versions.h"
#include "universe/universe.h"

namespace halcyra {

class ServedUniverse {
 public:
  // Serves loaded, read from the database file databaseName, as version 1.
  ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded,
                 LayoutSettings settings = {});
  ServedUniverse(const ServedUniverse&) = delete;
  ServedUniverse& operator=(const ServedUniverse&) = delete;

  // Reads the database again when its file changed (at most once a second).
  void Refresh() { versions_.Refresh(); }

  // Returns the version being served.
  std::shared_ptr<const MapSnapshot> Current() const { return versions_.Current(); }

  // Returns the universe as the run first read it (version 1).
  const Universe& First() const { return versions_.First(); }

  // Returns why the file's last change could not be read, or why the map
  // could not be laid out, or an empty text.
  std::string Warning() const;

  const std::string& DatabaseName() const { return versions_.DatabaseName(); }

  // Returns what the layout thread is doing.
  LayoutProgress Progress() const { return layouts_.Progress(); }

  // Returns the map document of the sectors within depth warps of centre
  // in snapshot, laid out once for each shape of that neighbourhood and
  // kept; or the one-line reason it could not be laid out, ok false.
  struct AroundMap {
    bool ok = false;
    std::string document;  // ok: the /api/around answer; else the reason
  };
  AroundMap Around(const MapSnapshot& snapshot, SectorNumber centre, int depth);

 private:
  // Makes the snapshot of universe as version.
  std::shared_ptr<const MapSnapshot> MakeSnapshot(std::unique_ptr<Universe> universe,
                                                  long long version);

  const int largestLaidOutAtOnce_;
  // In this order: the layout thread, which gives its layouts to the
  // answers ahead, ends before them; the versions, which use both, first.
  AnswersAhead ahead_;
  LayoutStore layouts_;
  UniverseVersions versions_;
};

}  // namespace halcyra
