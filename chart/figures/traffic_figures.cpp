#include "chart/figures/traffic_figures.h"

#include <memory>

#include "chart/figures/figure_tools.h"
#include "routes/search_notes.h"
#include "traffic/traffic_model.h"

namespace halcyra {

const char* TrafficWeightsName(TrafficWeights weights) {
  return weights == TrafficWeights::PortHeavy ? "ports" : "uniform";
}

TrafficFigures ComputeTrafficFigures(const Universe& universe, TrafficWeights weights,
                                     long long limit, int threads,
                                     const TrafficProgress& progress) {
  TrafficFigures figures;
  figures.universeSectors = universe.sectorCount;
  figures.weights = weights;
  figures.limit = limit;
  CountedSearchNotes notes;
  auto model = std::make_unique<TrafficModel>();
  if (universe.rules.boundedQueue) {
    ComputeTraffic(notes, universe, weights, *model);
  } else {
    SetWeights(universe, weights, *model);
    ClearTraffic(*model);
    AccumulateTrafficInThreads(universe, *model, threads, progress);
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
