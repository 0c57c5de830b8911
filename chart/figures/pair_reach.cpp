/*
 * Works out how far trade pairs lie from the origin of a finished course search, then keeps and
 * ranks those within a limit. The kept pairs are indices into the list they came from, with their
 * reaches in a second list of the same order.
 */
#include "chart/figures/pair_reach.h"

#include <algorithm>

namespace halcyra {

namespace {

bool Avoided(const CourseSearch& search, const AvoidSet* avoid, SectorNumber sector) {
  return avoid && avoid->avoided[sector] && sector != search.origin;
}

}  // namespace

int PairReach(const CourseSearch& search, const AvoidSet* avoid, const TradePair& pair) {
  // Comes before the lengths are read: an avoided sector has no course, and the pair would
  // otherwise count by its other sector alone.
  if (Avoided(search, avoid, pair.first) || Avoided(search, avoid, pair.second)) return NoCourse;
  const int first = search.length[pair.first];
  const int second = search.length[pair.second];
  // NoCourse is -1 and would win std::min, so lengths -1 and 3 must give 3 here.
  if (first == NoCourse) return second;
  if (second == NoCourse) return first;
  return std::min(first, second);
}

void FindPairsInReach(const CourseSearch& search, const AvoidSet* avoid, const TradePairs& found,
                      int within, PairRanking ranking, PairsInReach& near) {
  near.count = 0;
  near.pairs.resize(found.count);
  // Indexed by the pair's place in found, so a reach can still be looked up after sorting moves
  // the indices.
  std::vector<int> reachOf(found.count);
  for (int i = 0; i < found.count; ++i) {
    reachOf[i] = PairReach(search, avoid, found.pairs[i]);
    if (reachOf[i] == NoCourse || (within >= 0 && reachOf[i] > within)) continue;
    near.pairs[near.count++] = i;
  }
  near.pairs.resize(near.count);
  // Pairs are found ranked by amount, so the index breaks ties of reach.
  if (ranking == PairRanking::Reach) {
    std::sort(near.pairs.begin(), near.pairs.end(), [&reachOf](int a, int b) {
      return reachOf[a] != reachOf[b] ? reachOf[a] < reachOf[b] : a < b;
    });
  }
  near.reach.resize(near.count);
  for (int i = 0; i < near.count; ++i) near.reach[i] = reachOf[near.pairs[i]];
}

}  // namespace halcyra
