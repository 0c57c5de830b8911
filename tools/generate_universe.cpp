// generate_universe: writes a Corvantis universe database for trying out and
// testing Halcyra.
//
//   generate_universe --profile realistic|dense [--seed N] [--sectors N] [-o FILE]
//
// The seed is 1, the sector count 1000 and the output standard output unless
// given.
// "realistic" builds a universe shaped like a played one: a well-connected
// core of mostly two-way warps, dead ends, tunnels, closed pockets, regions
// behind a single sector, some one-way warps and a few unexplored sectors,
// plus ports of every class, a Star Dock, space lanes, fighters and notes.
// "dense" gives every sector six random warps.  The same seed and sector
// count always give the same bytes: the tool uses its own random generator.
// Every line ends with CR LF, as in the files the game writes.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int MaxWarps = 6;
// The menu program's universe of 1000 sectors holds at most 420 port lines
// and 40 notes; a larger universe has no such caps.
constexpr int MenuSectors = 1000;
constexpr int MaxSectors = 65535;
constexpr int MenuPortLines = 420;
constexpr int MenuNotes = 40;

int PortLineCap(int n) {
  return n <= MenuSectors ? MenuPortLines : n + 1;
}
int NoteCap(int n) {
  return n <= MenuSectors ? MenuNotes : n;
}
constexpr int FlagNote = 1, FlagFighters = 4, FlagSpaceLane = 8, FlagStarDock = 128;

// splitmix64: small, fast and identical on every platform.
struct RandomNumbers {
  std::uint64_t state = 0;
};

// Advances the generator and returns its next 64 random bits.
std::uint64_t NextNumber(RandomNumbers& random) {
  std::uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A number in 0..bound-1.
int NumberBelow(RandomNumbers& random, int bound) {
  return static_cast<int>(NextNumber(random) % static_cast<std::uint64_t>(bound));
}

// A number in lowest..highest.
int NumberInRange(RandomNumbers& random, int lowest, int highest) {
  return lowest + NumberBelow(random, highest - lowest + 1);
}

// True in about percent cases out of a hundred.
bool Chance(RandomNumbers& random, int percent) {
  return NumberBelow(random, 100) < percent;
}

// Puts items in a random order (Fisher-Yates, from the back).
template <class Item>
void Shuffle(RandomNumbers& random, std::vector<Item>& items) {
  for (std::size_t i = items.size(); i > 1; --i)
    std::swap(items[i - 1], items[NumberBelow(random, static_cast<int>(i))]);
}

struct GeneratedSector {
  std::vector<int> warps;
  bool explored = true;
  int portClass = -1;
  int flags = 0;
};

struct GeneratedUniverse {
  std::vector<GeneratedSector> sectors;  // index 0 unused
  int dock = 0;
};

// A universe being built, and the sectors not yet given a part in it, in
// random order. The steps below build the realistic profile with it.
struct Builder {
  RandomNumbers& random;
  GeneratedUniverse universe;
  std::vector<int> pool;
};

// A builder for sectorCount sectors without warps, all still in the pool.
Builder StartBuilder(int sectorCount, RandomNumbers& random) {
  Builder builder{random, {}, {}};
  builder.universe.sectors.resize(sectorCount + 1);
  for (int sector = 1; sector <= sectorCount; ++sector) builder.pool.push_back(sector);
  Shuffle(random, builder.pool);
  return builder;
}

// Takes the next sector out of the pool.
int TakeSector(Builder& builder) {
  int sector = builder.pool.back();
  builder.pool.pop_back();
  return sector;
}

// Takes the next count sectors out of the pool.
std::vector<int> TakeSectors(Builder& builder, int count) {
  std::vector<int> taken;
  taken.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) taken.push_back(TakeSector(builder));
  return taken;
}

int WarpCount(const Builder& builder, int sector) {
  return static_cast<int>(builder.universe.sectors[sector].warps.size());
}

bool HasWarp(const Builder& builder, int from, int to) {
  const std::vector<int>& warps = builder.universe.sectors[from].warps;
  return std::find(warps.begin(), warps.end(), to) != warps.end();
}

// Whether a warp joins the two sectors either way.
bool Linked(const Builder& builder, int first, int second) {
  return HasWarp(builder, first, second) || HasWarp(builder, second, first);
}

// 0 stands for "no sector found" and is ignored.
void AddOneWay(Builder& builder, int from, int to) {
  if (from > 0 && to > 0 && from != to && !HasWarp(builder, from, to) &&
      WarpCount(builder, from) < MaxWarps)
    builder.universe.sectors[from].warps.push_back(to);
}

// The back warp is left out when the far sector already has six warps.
void AddTwoWay(Builder& builder, int from, int to) {
  AddOneWay(builder, from, to);
  AddOneWay(builder, to, from);
}

// A random sector of candidates[0..count) with fewer than `limit` warps, or 0.
int PickSector(Builder& builder, const std::vector<int>& candidates, int limit,
               std::size_t count = SIZE_MAX) {
  count = std::min(count, candidates.size());
  if (count == 0) return 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    int sector = candidates[NumberBelow(builder.random, static_cast<int>(count))];
    if (WarpCount(builder, sector) < limit) return sector;
  }
  std::size_t start = NumberBelow(builder.random, static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    int sector = candidates[(start + i) % count];
    if (WarpCount(builder, sector) < limit) return sector;
  }
  return 0;
}

// A sector of candidates to hang a feature on: one with room for two more
// warps if possible, else one with room for one, else 0.
int PickAnchor(Builder& builder, const std::vector<int>& candidates) {
  int sector = PickSector(builder, candidates, MaxWarps - 1);
  return sector ? sector : PickSector(builder, candidates, MaxWarps);
}

// Links each sector of group after the first to one before it: a random tree.
void LinkTree(Builder& builder, const std::vector<int>& group) {
  for (std::size_t i = 1; i < group.size(); ++i) {
    int to = PickSector(builder, group, 4, i);
    if (!to) to = PickSector(builder, group, MaxWarps, i);
    if (to) AddTwoWay(builder, group[i], to);
  }
}

// Gives every sector of group with a single warp a second one, where it can.
void LinkLeaves(Builder& builder, const std::vector<int>& group) {
  for (int sector : group) {
    for (int attempt = 0; WarpCount(builder, sector) == 1 && attempt < 30; ++attempt) {
      int to = PickSector(builder, group, 4);
      if (to && to != sector && !Linked(builder, sector, to)) AddTwoWay(builder, sector, to);
    }
  }
}

// Adds extraPercent of group's size in new two-way links between its sectors.
void LinkExtra(Builder& builder, const std::vector<int>& group, int extraPercent) {
  int extra = static_cast<int>(group.size()) * extraPercent / 100;
  for (int attempt = 0; extra > 0 && attempt < extra * 20; ++attempt) {
    int from = PickSector(builder, group, NumberInRange(builder.random, 3, 5));
    int to = PickSector(builder, group, NumberInRange(builder.random, 3, 5));
    if (from && to && from != to && !Linked(builder, from, to)) {
      AddTwoWay(builder, from, to);
      --extra;
    }
  }
}

// Connected two-way mesh: random tree, no leaves left, plus extra links.
void BuildMesh(Builder& builder, const std::vector<int>& group, int extraPercent) {
  LinkTree(builder, group);
  if (group.size() < 3) return;
  LinkLeaves(builder, group);
  LinkExtra(builder, group, extraPercent);
}

// Chain anchor - t1 - .. - tLen of new sectors, returning the last sector of
// the chain.
int BuildChain(Builder& builder, int from, int length) {
  for (int i = 0; i < length; ++i) {
    int next = TakeSector(builder);
    AddTwoWay(builder, from, next);
    from = next;
  }
  return from;
}

// Each step below is its own statement: the order in which sectors are
// taken must not depend on the compiler's order of evaluating arguments.
void AddDeadEnd(Builder& builder, const std::vector<int>& anchors) {
  int from = PickAnchor(builder, anchors);
  int deadEnd = TakeSector(builder);
  AddTwoWay(builder, from, deadEnd);
}

// Dead end at the far end of `length` two-warp sectors.
void AddTunnel(Builder& builder, const std::vector<int>& anchors, int length) {
  int anchor = PickAnchor(builder, anchors);
  int last = BuildChain(builder, anchor, length);
  int deadEnd = TakeSector(builder);
  AddTwoWay(builder, last, deadEnd);
}

// A chain of `length` two-warp sectors between two sectors of anchors.
void AddThroughTunnel(Builder& builder, const std::vector<int>& anchors, int length) {
  int first = PickAnchor(builder, anchors);
  int second = PickAnchor(builder, anchors);
  for (int attempt = 0; second == first && attempt < 20; ++attempt)
    second = PickAnchor(builder, anchors);
  int last = BuildChain(builder, first, length);
  AddTwoWay(builder, last, second);
}

// A dead end whose only warp has no warp back; reached one-way from elsewhere.
void AddOneWayDeadEnd(Builder& builder, const std::vector<int>& anchors) {
  int deadEnd = TakeSector(builder);
  int target = PickSector(builder, anchors, MaxWarps);
  AddOneWay(builder, deadEnd, target);
  int entry = PickSector(builder, anchors, MaxWarps);
  for (int attempt = 0; entry == target && attempt < 20; ++attempt)
    entry = PickSector(builder, anchors, MaxWarps);
  if (entry != target) AddOneWay(builder, entry, deadEnd);
}

// A group reached only through its first sector, the gate.
void AddPocket(Builder& builder, const std::vector<int>& anchors, int approach, int members,
               int deadEnds, int tunnelLength) {
  int gate = TakeSector(builder);
  int anchor = PickAnchor(builder, anchors);
  int last = BuildChain(builder, anchor, approach);
  AddTwoWay(builder, last, gate);
  std::vector<int> group = TakeSectors(builder, members);
  group.insert(group.begin(), gate);
  BuildMesh(builder, group, 20);
  for (int i = 0; i < deadEnds; ++i) AddDeadEnd(builder, group);
  if (tunnelLength > 0) AddTunnel(builder, group, tunnelLength);
}

struct Feature {
  enum Kind { DeadEnd, Tunnel, OneWayDeadEnd, Pocket, Region, ThroughTunnel } kind;
  int length = 0;    // tunnel length, or pocket/region approach length
  int members = 0;   // pocket/region sectors besides the gate
  int deadEnds = 0;  // dead ends inside a pocket/region
  int inner = 0;     // tunnel length inside a region
};

// The number of sectors the feature takes from the pool.
int FeatureSize(const Feature& feature) {
  switch (feature.kind) {
    case Feature::DeadEnd:
    case Feature::OneWayDeadEnd:
      return 1;
    case Feature::Tunnel:
      return feature.length + 1;
    case Feature::ThroughTunnel:
      return feature.length;
    default:
      return feature.length + 1 + feature.members + feature.deadEnds +
             (feature.inner ? feature.inner + 1 : 0);
  }
}

// Chooses the features of a realistic universe; small universes get fewer and
// smaller ones, always leaving most sectors to the core.
std::vector<Feature> PlanFeatures(int n, int budget, RandomNumbers& random) {
  double s = n / 1000.0;
  auto count = [s](double base, int min) {
    return std::max(min, static_cast<int>(std::lround(base * s)));
  };
  std::vector<std::vector<Feature>> kinds(6);
  for (int i = count(15, 1); i > 0; --i) kinds[0].push_back({Feature::DeadEnd});
  int tunnels = count(14, 1), longTunnels = n >= 100 ? count(3, 1) : 0;
  for (int i = 0; i < tunnels; ++i)
    kinds[1].push_back(
        {Feature::Tunnel, i < longTunnels ? 9 + i % 3 : NumberInRange(random, 1, 8)});
  Shuffle(random, kinds[1]);
  for (int i = count(8, 1); i > 0; --i) kinds[2].push_back({Feature::OneWayDeadEnd});
  for (int i = 0, pockets = count(6, 1); i < pockets; ++i) {
    Feature feature{Feature::Pocket};
    feature.members = NumberInRange(random, 2, 5);
    if (i % 3 == 1) feature.deadEnds = 1;  // pocket holding a dead end
    if (i % 3 == 2)
      feature.length = NumberInRange(random, 1, 2);  // side pocket at the end of a tunnel
    kinds[3].push_back(feature);
  }
  for (int i = 0, regions = count(2, 0); i < regions; ++i) {
    Feature feature{Feature::Region};
    feature.inner = NumberInRange(random, 2, 4);
    feature.deadEnds = 1;
    feature.members = std::max(3, count(i == 0 ? 40 : 25, 0) - feature.inner - 3);
    kinds[4].push_back(feature);
  }
  for (int i = count(3, 0); i > 0; --i)
    kinds[5].push_back({Feature::ThroughTunnel, NumberInRange(random, 2, 5)});

  std::size_t rounds = 0;
  for (const auto& list : kinds) rounds = std::max(rounds, list.size());
  std::vector<Feature> plan;
  for (std::size_t round = 0; round < rounds; ++round) {
    for (auto& list : kinds) {
      if (round >= list.size()) continue;
      Feature feature = list[round];
      if (feature.kind == Feature::Tunnel || feature.kind == Feature::ThroughTunnel)
        feature.length =
            std::min(feature.length, budget - (feature.kind == Feature::Tunnel ? 1 : 0));
      if (feature.kind == Feature::Pocket && FeatureSize(feature) > budget) {
        feature.length = 0;
        feature.deadEnds = 0;
        feature.members = 2;
      }
      bool chain = feature.kind == Feature::Tunnel || feature.kind == Feature::ThroughTunnel;
      if (FeatureSize(feature) > budget || (chain && feature.length < 1)) continue;
      budget -= FeatureSize(feature);
      plan.push_back(feature);
    }
  }
  return plan;
}

std::vector<int> DistancesFrom(const GeneratedUniverse& universe, int from,
                               std::vector<int>& parent) {
  std::vector<int> dist(universe.sectors.size(), -1);
  parent.assign(universe.sectors.size(), 0);
  std::queue<int> waiting;
  dist[from] = 0;
  waiting.push(from);
  while (!waiting.empty()) {
    int s = waiting.front();
    waiting.pop();
    for (int t : universe.sectors[s].warps)
      if (dist[t] < 0) {
        dist[t] = dist[s] + 1;
        parent[t] = s;
        waiting.push(t);
      }
  }
  return dist;
}

// Space lanes run from the Star Dock to class 0 ports along shortest paths.
void AddLanes(GeneratedUniverse& universe, const std::vector<int>& core, RandomNumbers& random) {
  int n = static_cast<int>(universe.sectors.size()) - 1;
  int wanted = std::max(2, n / 40), most = std::max(4, n / 25);
  std::vector<int> parent;
  std::vector<int> dist = DistancesFrom(universe, universe.dock, parent);
  int far = 0;
  for (int s : core) far = std::max(far, dist[s]);
  int hi = std::min({8, far, most - 1}), lo = std::max(1, std::min(4, hi - 2));
  std::vector<int> ends;
  for (int s : core)
    if (dist[s] >= lo && dist[s] <= hi) ends.push_back(s);
  Shuffle(random, ends);
  int marked = 0, lanes = 0;
  for (int end : ends) {
    if (marked >= wanted || lanes == 6) break;
    int added = 0;
    for (int s = end; s; s = parent[s]) added += (universe.sectors[s].flags & FlagSpaceLane) == 0;
    if (marked + added > most) continue;
    for (int s = end; s; s = parent[s]) universe.sectors[s].flags |= FlagSpaceLane;
    universe.sectors[end].portClass = 0;
    marked += added;
    ++lanes;
  }
}

// Gives about 40% of the explored sectors a port: every class 1..7 at least
// once, a few class 8, and class 0 at the lane ends (or once, if no lane fitted).
void AddPorts(GeneratedUniverse& universe, int special, RandomNumbers& random) {
  std::vector<int> free;
  int explored = 0, ports = 0;
  bool haveZero = false;
  for (int s = 1; s < static_cast<int>(universe.sectors.size()); ++s) {
    int cls = universe.sectors[s].portClass;
    if (!universe.sectors[s].explored) continue;
    ++explored;
    if (cls >= 0) {
      ++ports;
      haveZero |= cls == 0;
    } else if (s != universe.dock)
      free.push_back(s);
  }
  Shuffle(random, free);
  std::vector<int> first(special, 8);
  for (int cls = 1; cls <= 7; ++cls) first.push_back(cls);
  if (!haveZero) first.push_back(0);
  int wanted =
      std::min(PortLineCap(static_cast<int>(universe.sectors.size()) - 1) - 1, explored * 2 / 5);
  for (std::size_t i = 0; ports < wanted && i < free.size(); ++i, ++ports)
    universe.sectors[free[i]].portClass = i < first.size() ? first[i] : NumberInRange(random, 1, 7);
}

void AddFlagsAndDock(GeneratedUniverse& universe, const std::vector<int>& candidates,
                     int fighters) {
  universe.sectors[universe.dock].flags |= FlagStarDock;
  for (int i = 0; i < fighters && i < static_cast<int>(candidates.size()); ++i)
    if (candidates[i] != universe.dock) universe.sectors[candidates[i]].flags |= FlagFighters;
}

// Builds one planned feature hanging off the core.
void AddFeature(Builder& builder, const std::vector<int>& core, const Feature& feature) {
  switch (feature.kind) {
    case Feature::DeadEnd:
      AddDeadEnd(builder, core);
      break;
    case Feature::Tunnel:
      AddTunnel(builder, core, feature.length);
      break;
    case Feature::OneWayDeadEnd:
      AddOneWayDeadEnd(builder, core);
      break;
    case Feature::ThroughTunnel:
      AddThroughTunnel(builder, core, feature.length);
      break;
    case Feature::Pocket:
    case Feature::Region:
      AddPocket(builder, core, feature.length, feature.members, feature.deadEnds, feature.inner);
      break;
  }
}

// Gives every unexplored sector one or two one-way warps into it from the core.
void LinkHidden(Builder& builder, const std::vector<int>& core, const std::vector<int>& hidden) {
  for (int sector : hidden)
    for (int i = Chance(builder.random, 40) ? 2 : 1; i > 0; --i)
      if (int from = PickSector(builder, core, MaxWarps)) AddOneWay(builder, from, sector);
}

// Extra one-way warps inside the core until about 7% of all warps are one-way.
void AddOneWayWarps(Builder& builder, const std::vector<int>& core) {
  int n = static_cast<int>(builder.universe.sectors.size()) - 1;
  int all = 0, oneWay = 0;
  for (int s = 1; s <= n; ++s)
    for (int t : builder.universe.sectors[s].warps) {
      ++all;
      oneWay += !HasWarp(builder, t, s);
    }
  for (int attempt = 0; oneWay * 100 < all * 7 && attempt < n * 20; ++attempt) {
    int from = PickSector(builder, core, MaxWarps);
    int to = core[NumberBelow(builder.random, static_cast<int>(core.size()))];
    if (from && !Linked(builder, from, to) && from != to) {
      AddOneWay(builder, from, to);
      ++oneWay;
      ++all;
    }
  }
}

// The Star Dock goes to a core sector with three warps or more, if one is found.
int PickDock(Builder& builder, const std::vector<int>& core) {
  int dock = PickSector(builder, core, MaxWarps);
  for (int attempt = 0; WarpCount(builder, dock) < 3 && attempt < 50; ++attempt)
    dock = PickSector(builder, core, MaxWarps);
  return dock ? dock : core[0];
}

GeneratedUniverse RealisticUniverse(int n, RandomNumbers& random) {
  Builder builder = StartBuilder(n, random);
  int unexplored = std::max(1, static_cast<int>(std::lround(n * 0.05)));
  int explored = n - unexplored;
  int coreMin = std::max(4, explored * 3 / 5);
  std::vector<Feature> plan = PlanFeatures(n, explored - coreMin, random);
  int featureSectors = 0;
  for (const Feature& feature : plan) featureSectors += FeatureSize(feature);

  std::vector<int> hidden = TakeSectors(builder, unexplored);
  for (int s : hidden) builder.universe.sectors[s].explored = false;
  std::vector<int> core = TakeSectors(builder, explored - featureSectors);
  BuildMesh(builder, core, 40);
  for (const Feature& feature : plan) AddFeature(builder, core, feature);
  LinkHidden(builder, core, hidden);
  AddOneWayWarps(builder, core);

  builder.universe.dock = PickDock(builder, core);
  GeneratedUniverse universe = std::move(builder.universe);
  AddLanes(universe, core, random);
  AddPorts(universe, n >= 300 ? 3 : n >= 100 ? 2 : 1, random);
  std::vector<int> anyExplored;
  for (int s = 1; s <= n; ++s)
    if (universe.sectors[s].explored) anyExplored.push_back(s);
  Shuffle(random, anyExplored);
  AddFlagsAndDock(universe, anyExplored, std::max(1, explored * 3 / 100));
  return universe;
}

GeneratedUniverse DenseUniverse(int n, RandomNumbers& random) {
  GeneratedUniverse universe;
  universe.sectors.resize(n + 1);
  int portLines = 0;
  for (int s = 1; s <= n; ++s) {
    GeneratedSector& sector = universe.sectors[s];
    while (sector.warps.size() < MaxWarps) {
      int t = NumberInRange(random, 1, n);
      if (t != s && std::find(sector.warps.begin(), sector.warps.end(), t) == sector.warps.end())
        sector.warps.push_back(t);
    }
    if (Chance(random, 40) && portLines < PortLineCap(n) - 1) {
      sector.portClass = NumberBelow(random, 9);
      portLines += sector.portClass < 8;
    }
    if (Chance(random, 3)) sector.flags |= FlagFighters;
    if (Chance(random, 2)) sector.flags |= FlagSpaceLane;
  }
  universe.dock = NumberInRange(random, 1, n);
  universe.sectors[universe.dock].portClass = -1;
  universe.sectors[universe.dock].flags |= FlagStarDock;
  return universe;
}

std::string NoteText(int index, int n, RandomNumbers& random) {
  static const char* const NoteTexts[] = {
      "buy fuel here",          "pirates seen",         "good trade pair",
      "avoid: heavy mines",     "planet for sale",      "cheap equipment",
      "sells organics cheap",   "safe haven",           "fighters parked here",
      "derelict ship",          "trade route start",    "beacon: keep out",
      "port nearly empty",      "busy on weekends",     "ion storm",
      "best ore prices",        "hideout, do not tell", "long way back",
      "good spot for a base",   "traders meet here",    "check again tomorrow",
      "hostile corp territory", "shortcut to dock",     "nebula, slow travel",
  };
  constexpr int count = static_cast<int>(sizeof NoteTexts / sizeof NoteTexts[0]);
  std::string text = NoteTexts[index % count];
  if (index >= count || Chance(random, 25))
    text += " near " + std::to_string(NumberInRange(random, 1, n));
  return text.substr(0, 40);
}

std::string DatabaseText(const GeneratedUniverse& universe, int notes, RandomNumbers& random) {
  int n = static_cast<int>(universe.sectors.size()) - 1;
  std::vector<int> noted;
  for (int s = 1; s <= n; ++s)
    if (universe.sectors[s].explored) noted.push_back(s);
  Shuffle(random, noted);
  noted.resize(std::min<std::size_t>(noted.size(), std::min(notes, NoteCap(n))));
  std::sort(noted.begin(), noted.end());

  std::vector<int> portSectors;
  bool specialListed = false;
  for (int s = 1; s <= n; ++s) {
    int cls = universe.sectors[s].portClass;
    if (cls >= 0 && (cls < 8 || !specialListed)) portSectors.push_back(s);
    if (cls == 8) specialListed = true;  // class 8 port lines are optional: list only the first
  }

  std::string out = "::Corvantis Data file::\r\n";
  out += "Space Dock: " + std::to_string(universe.dock) + "\r\n";
  out += std::to_string(noted.size()) + "\r\n";
  char buf[64];
  for (std::size_t i = 0; i < noted.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%5d ", noted[i]);
    out += buf + NoteText(static_cast<int>(i), n, random) + "\r\n";
  }
  out += std::to_string(portSectors.size()) + "\r\n";
  std::vector<int> lengths;
  for (std::size_t i = 0; i < portSectors.size(); ++i)
    lengths.push_back(4 + 3 * static_cast<int>(i % 3));
  Shuffle(random, lengths);
  for (std::size_t i = 0; i < portSectors.size(); ++i) {
    std::string line = std::to_string(portSectors[i]);
    for (int k = 1; k < lengths[i]; ++k) {
      int value = k <= 3   ? (Chance(random, 10) ? 0 : NumberInRange(random, 100, 4000))
                  : k <= 6 ? NumberInRange(random, 20, 100)
                           : NumberInRange(random, 0, 5000);
      line += " " + std::to_string(value);
    }
    out += line + "\r\n";
  }
  out += "Sector data starts here...\r\n";
  for (int s = 1; s <= n; ++s) {
    const GeneratedSector& sector = universe.sectors[s];
    int flags = sector.flags | (std::binary_search(noted.begin(), noted.end(), s) ? FlagNote : 0);
    std::string line = std::to_string(s) + " " + std::to_string(sector.warps.size());
    for (int t : sector.warps) line += " " + std::to_string(t);
    line += " " + std::to_string(sector.portClass) + " " + std::to_string(flags);
    out += line + "\r\n";
  }
  return out;
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

constexpr const char* Usage =
    "usage: generate_universe --profile realistic|dense [--seed N] [--sectors N] [-o FILE]\n"
    "  --seed N     seed of the random choices (default 1)\n"
    "  --sectors N  number of sectors, 10..65535 (default 1000)\n"
    "  -o FILE      where to write the database (default: standard output)\n";

int UsageError(const std::string& why) {
  std::cerr << "generate_universe: " << why << "\n" << Usage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string profile, output;
  std::uint64_t seed = 1, sectors = 1000;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << Usage;
      return 0;
    }
    if (arg != "--profile" && arg != "--seed" && arg != "--sectors" && arg != "-o")
      return UsageError("unknown argument '" + std::string(arg) + "'");
    if (i + 1 >= argc) return UsageError(std::string(arg) + " needs a value");
    std::string_view value = argv[++i];
    if (arg == "--profile")
      profile = value;
    else if (arg == "-o")
      output = value;
    else if (!ParseNumber(value, arg == "--seed" ? seed : sectors))
      return UsageError(std::string(arg) + " needs a number, not '" + std::string(value) + "'");
  }
  if (profile != "realistic" && profile != "dense")
    return UsageError("--profile must be realistic or dense");
  if (sectors < 10 || sectors > MaxSectors) return UsageError("--sectors must be 10..65535");

  RandomNumbers random{seed};
  int n = static_cast<int>(sectors);
  GeneratedUniverse universe =
      profile == "realistic" ? RealisticUniverse(n, random) : DenseUniverse(n, random);
  std::string text = DatabaseText(
      universe,
      n <= MenuSectors
          ? (profile == "realistic" ? std::clamp(n / 45, 1, 30) : std::clamp(n / 200, 1, 5))
          : (profile == "realistic" ? n / 45 : n / 200),
      random);

  if (output.empty()) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  std::ofstream file(output, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  if (!file) {
    std::cerr << "generate_universe: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
