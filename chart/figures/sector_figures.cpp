/*
 * Collects into one SectorFacts per sector what the universe's records, warps, courses and bubbles
 * tell of it. Work that serves all the sectors comes first: the course searches around the Star
 * Dock, the record index and the bubbles. The loop then reads those results for each sector and
 * keeps the order asked.
 */
#include "chart/figures/sector_figures.h"

#include <memory>

#include "chart/figures/course_search.h"
#include "chart/figures/figure_tools.h"
#include "routes/bubbles.h"
#include "routes/search_notes.h"
#include "traffic/sector_description.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

std::vector<SectorNumber> ListOf(const SectorList& list) {
  return list.sectors;
}

}  // namespace

SectorFigures ComputeSectors(const Universe& universe, const std::vector<SectorNumber>& sectors) {
  SectorFigures figures;
  figures.starDock = universe.spaceDock;
  auto fromDock = std::make_unique<CourseSearch>();
  auto toDock = std::make_unique<CourseSearch>();
  if (figures.starDock != 0) {
    // Two searches, because warps can be one-way and the length to the dock may differ from the
    // length back.
    SearchCoursesFrom(universe, universe.spaceDock, nullptr, *fromDock);
    SearchCoursesTo(universe, universe.spaceDock, *toDock);
  }
  RecordIndex index;
  IndexRecords(universe, index);
  auto list = std::make_unique<SectorList>();
  const std::vector<SectorBubble> bubbles = FindSectorBubbles(universe, sectors);
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    const SectorNumber sector = sectors[i];
    const SectorRecord& record = universe.sectors[sector];
    SectorFacts facts;
    facts.sector = sector;
    facts.seen = IsSectorSeen(universe, index, sector);
    // A sector with no known warps counts as unexplored, even if it has been seen.
    facts.explored = record.warpCount != 0;
    facts.description = TextOf(SectorDescription(universe, sector, "", -1));
    facts.portClass = record.portClass;
    facts.trading = TradingOf(universe, index, sector);
    facts.flags = record.flags;
    std::string_view note;
    if (NoteOf(universe, sector, note)) facts.note = std::string(note);
    WarpsOut(universe, sector, *list);
    // list is scratch room shared by both calls, so its sectors are copied out before WarpsIn
    // refills it.
    facts.warpsOut = ListOf(*list);
    WarpsIn(universe, sector, *list);
    facts.warpsIn = ListOf(*list);
    // Without a known dock neither search was run, so their lengths must not be read.
    if (figures.starDock != 0) {
      facts.toStarDock = toDock->length[sector];
      facts.fromStarDock = fromDock->length[sector];
    }
    // bubbles runs parallel to sectors, hence the shared index i.
    if (bubbles[i].gate != 0) {
      facts.bubbleGate = bubbles[i].gate;
      facts.bubbleKind = BubbleKindName(bubbles[i].kind);
    }
    figures.sectors.push_back(std::move(facts));
  }
  return figures;
}

}  // namespace halcyra
