/*
 * Ranks sectors by the route traffic through them and copies the leading rows out. A universe of
 * MaxSector sectors is searched by ComputeTraffic with search notes, one of another size by
 * AccumulateTrafficInThreads; both fill one model, which RankTraffic then reads. The weights text
 * is compared with "ports" alone, so other text counts as uniform.
 */
#include "chart/figures/traffic_figures.h"

#include <memory>

#include "chart/figures/figure_tools.h"
#include "routes/search_notes.h"
#include "traffic/traffic_model.h"

namespace halcyra {

TrafficFigures ComputeTrafficFigures(const Universe& universe, const std::string& weights,
                                     long long limit, int threads, TrafficProgress progress,
                                     void* context) {
  TrafficFigures figures;
  figures.weights = weights;
  figures.limit = limit;
  const bool ports = weights == "ports";
  CountedSearchNotes notes;
  auto model = std::make_unique<TrafficModel>();
  const TrafficWeights kind = ports ? TrafficWeights::PortHeavy : TrafficWeights::Uniform;
  if (universe.sectorCount == MaxSector) {
    ComputeTraffic(notes, universe, kind, *model);
  } else {
    // Weights and cleared totals must be in the model before the threads add to it.
    SetWeights(universe, kind, *model);
    ClearTraffic(*model);
    AccumulateTrafficInThreads(universe, *model, threads, progress, context);
  }
  auto ranking = std::make_unique<TrafficRanking>();
  RankTraffic(*model, *ranking);
  figures.found = ranking->count;
  const int shown = ShownCount(limit, ranking->count);
  for (int k = 0; k < shown; ++k) {
    const SectorNumber sector = ranking->sectors[k];
    figures.rows.push_back({sector, static_cast<long long>(model->traffic[sector])});
  }
  figures.queueFull = notes.queueFull;
  return figures;
}

}  // namespace halcyra
