/*
 * Turns each universe that was read into a snapshot and sees to it that its map is drawn. The
 * versions part calls MakeSnapshot for the first universe and after each successful reading;
 * MakeSnapshot picks one of three ways to get the layout, and Draw then stores the finished
 * document in the snapshot. Around works apart from that path, on a snapshot its caller already
 * holds.
 */
#include "serve/served_universe.h"

#include <utility>

#include "maps/map_area.h"
#include "serve/map_document.h"
#include "serve/map_positions.h"

namespace halcyra {

namespace {

// Gives snapshot its document, drawn at positions.
void Draw(const MapSnapshot& snapshot, const MapPositions& positions) {
  auto area = std::make_unique<MapArea>();
  ChooseWholeUniverse(*snapshot.universe, *area);
  // A failed layout still gives a document, written from the positions as they are, with the
  // reason as its warning, so Document() stops being null either way.
  snapshot.SetDocument(
      WriteMapDocument(*snapshot.universe, *area, positions, snapshot.version),
      positions.ok ? std::string() : "the map could not be laid out: " + positions.error);
}

}  // namespace

// The versions part calls MakeSnapshot from within its own constructor, so the limit, the answers
// ahead and the layouts must exist by then. The limit and the name are used before settings and
// databaseName are moved from.
ServedUniverse::ServedUniverse(std::string databaseName, std::unique_ptr<Universe> loaded,
                               LayoutSettings settings)
    : largestLaidOutAtOnce_(settings.largestLaidOutAtOnce),
      ahead_(databaseName),
      layouts_(std::move(settings)),
      versions_(std::move(databaseName), std::move(loaded),
                [this](std::unique_ptr<Universe> universe, long long version) {
                  return MakeSnapshot(std::move(universe), version);
                }) {}

std::shared_ptr<const MapSnapshot> ServedUniverse::MakeSnapshot(std::unique_ptr<Universe> universe,
                                                                long long version) {
  auto area = std::make_unique<MapArea>();
  ChooseWholeUniverse(*universe, *area);
  auto snapshot = std::make_shared<MapSnapshot>();
  snapshot->version = version;
  snapshot->graph = LayoutGraph(*universe, *area);
  // The graph is taken first, since this move leaves universe null; from here on it is reached
  // through the snapshot.
  snapshot->universe = std::move(universe);
  const int sectors = snapshot->universe->sectorCount;
  // A layout kept, in memory or on disk, is drawn at once: a server started
  // again answers without waiting.
  if (std::optional<MapPositions> kept = layouts_.Kept(snapshot->graph, sectors)) {
    Draw(*snapshot, *kept);
    ahead_.Give(snapshot);
  } else if (area->count <= largestLaidOutAtOnce_) {
    Draw(*snapshot, layouts_.Whole(snapshot->graph, sectors));
    ahead_.Give(snapshot);
  } else {
    // The answers ahead only once it is laid out, so that the layout has
    // every core it can use.
    layouts_.WholeAhead(
        snapshot->graph, sectors,
        [this, weak = std::weak_ptr<const MapSnapshot>(snapshot)](const MapPositions& positions) {
          // A newer version may have taken over before the layout ends. Held weakly, a snapshot in
          // use nowhere else is freed, and its late layout finds null here and is dropped.
          if (const std::shared_ptr<const MapSnapshot> laidOut = weak.lock()) {
            Draw(*laidOut, positions);
            ahead_.Give(laidOut);
          }
        });
  }
  return snapshot;
}

std::string ServedUniverse::Warning() const {
  // One reason at most is given: a failed reading hides a failed layout.
  std::string warning = versions_.Warning();
  return warning.empty() ? versions_.Current()->LayoutWarning() : warning;
}

ServedUniverse::AroundMap ServedUniverse::Around(const MapSnapshot& snapshot, SectorNumber centre,
                                                 int depth) {
  auto area = std::make_unique<MapArea>();
  ChooseAround(*snapshot.universe, centre, depth, *area);
  const MapPositions positions = layouts_.Local(LayoutGraph(*snapshot.universe, *area));
  if (!positions.ok) return {false, positions.error};
  return {true, WriteMapDocument(*snapshot.universe, *area, positions, snapshot.version)};
}

}  // namespace halcyra
