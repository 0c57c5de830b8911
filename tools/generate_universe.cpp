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
#include <vector>

namespace {

constexpr int MaxWarps = 6;
constexpr int MaxPortLines = 420;
constexpr int MaxNotes = 40;
constexpr int FlagNote = 1, FlagFighters = 4, FlagSpaceLane = 8, FlagStarDock = 128;

// splitmix64: small, fast and identical on every platform.
class RandomNumbers {
 public:
  explicit RandomNumbers(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int InRange(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[Below(static_cast<int>(i))]);
  }

 private:
  std::uint64_t state_;
};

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

// Graph building helpers shared by both profiles.
class Builder {
 public:
  Builder(int n, RandomNumbers& random) : random_(random) {
    universe_.sectors.resize(n + 1);
    for (int s = 1; s <= n; ++s) pool_.push_back(s);
    random_.Shuffle(pool_);
  }
  GeneratedUniverse& Built() { return universe_; }
  int Take() {
    int s = pool_.back();
    pool_.pop_back();
    return s;
  }
  std::vector<int> Take(int count) {
    std::vector<int> taken;
    taken.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) taken.push_back(Take());
    return taken;
  }
  int WarpCount(int s) const { return static_cast<int>(universe_.sectors[s].warps.size()); }
  bool HasWarp(int a, int b) const {
    const auto& w = universe_.sectors[a].warps;
    return std::find(w.begin(), w.end(), b) != w.end();
  }
  bool Linked(int a, int b) const { return HasWarp(a, b) || HasWarp(b, a); }
  // 0 stands for "no sector found" and is ignored.
  void OneWay(int a, int b) {
    if (a > 0 && b > 0 && a != b && !HasWarp(a, b) && WarpCount(a) < MaxWarps)
      universe_.sectors[a].warps.push_back(b);
  }
  // The back warp is left out when the far sector already has six warps.
  void TwoWay(int a, int b) {
    OneWay(a, b);
    OneWay(b, a);
  }

  // A random sector of candidates[0..count) with fewer than `limit` warps, or 0.
  int Pick(const std::vector<int>& candidates, int limit, std::size_t count = SIZE_MAX) {
    count = std::min(count, candidates.size());
    if (count == 0) return 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
      int s = candidates[random_.Below(static_cast<int>(count))];
      if (WarpCount(s) < limit) return s;
    }
    std::size_t start = random_.Below(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
      int s = candidates[(start + i) % count];
      if (WarpCount(s) < limit) return s;
    }
    return 0;
  }
  int Anchor(const std::vector<int>& candidates) {
    int s = Pick(candidates, MaxWarps - 1);
    return s ? s : Pick(candidates, MaxWarps);
  }

  // Connected two-way mesh: random tree, no leaves left, plus extra links.
  void Mesh(const std::vector<int>& group, int extraPercent) {
    for (std::size_t i = 1; i < group.size(); ++i) {
      int to = Pick(group, 4, i);
      if (!to) to = Pick(group, MaxWarps, i);
      if (to) TwoWay(group[i], to);
    }
    if (group.size() < 3) return;
    for (int s : group) {
      for (int attempt = 0; WarpCount(s) == 1 && attempt < 30; ++attempt) {
        int to = Pick(group, 4);
        if (to && to != s && !Linked(s, to)) TwoWay(s, to);
      }
    }
    int extra = static_cast<int>(group.size()) * extraPercent / 100;
    for (int attempt = 0; extra > 0 && attempt < extra * 20; ++attempt) {
      int a = Pick(group, random_.InRange(3, 5)), b = Pick(group, random_.InRange(3, 5));
      if (a && b && a != b && !Linked(a, b)) {
        TwoWay(a, b);
        --extra;
      }
    }
  }

  // Chain anchor - t1 - .. - tLen, returning the last sector of the chain.
  int Chain(int from, int len) {
    for (int i = 0; i < len; ++i) {
      int t = Take();
      TwoWay(from, t);
      from = t;
    }
    return from;
  }
  // Each step below is its own statement: the order in which sectors are
  // taken must not depend on the compiler's order of evaluating arguments.
  void AddDeadEnd(const std::vector<int>& anchors) {
    int from = Anchor(anchors);
    TwoWay(from, Take());
  }
  // Dead end at the far end of `len` two-warp sectors.
  void AddTunnel(const std::vector<int>& anchors, int len) {
    int last = Chain(Anchor(anchors), len);
    TwoWay(last, Take());
  }
  void AddThroughTunnel(const std::vector<int>& anchors, int len) {
    int a = Anchor(anchors), b = Anchor(anchors);
    for (int attempt = 0; b == a && attempt < 20; ++attempt) b = Anchor(anchors);
    int last = Chain(a, len);
    TwoWay(last, b);
  }
  // A dead end whose only warp has no warp back; reached one-way from elsewhere.
  void AddOneWayDeadEnd(const std::vector<int>& anchors) {
    int d = Take(), target = Pick(anchors, MaxWarps);
    OneWay(d, target);
    int entry = Pick(anchors, MaxWarps);
    for (int attempt = 0; entry == target && attempt < 20; ++attempt)
      entry = Pick(anchors, MaxWarps);
    if (entry != target) OneWay(entry, d);
  }
  // A group reached only through its first sector, the gate.
  void AddPocket(const std::vector<int>& anchors, int approach, int members, int deadEnds,
                 int tunnelLen) {
    int gate = Take();
    int last = Chain(Anchor(anchors), approach);
    TwoWay(last, gate);
    std::vector<int> group = Take(members);
    group.insert(group.begin(), gate);
    Mesh(group, 20);
    for (int i = 0; i < deadEnds; ++i) AddDeadEnd(group);
    if (tunnelLen > 0) AddTunnel(group, tunnelLen);
  }

 private:
  RandomNumbers& random_;
  GeneratedUniverse universe_;
  std::vector<int> pool_;
};

struct Feature {
  enum Kind { DeadEnd, Tunnel, OneWayDeadEnd, Pocket, Region, ThroughTunnel } kind;
  int length = 0;    // tunnel length, or pocket/region approach length
  int members = 0;   // pocket/region sectors besides the gate
  int deadEnds = 0;  // dead ends inside a pocket/region
  int inner = 0;     // tunnel length inside a region
  int Size() const {
    switch (kind) {
      case DeadEnd:
      case OneWayDeadEnd:
        return 1;
      case Tunnel:
        return length + 1;
      case ThroughTunnel:
        return length;
      default:
        return length + 1 + members + deadEnds + (inner ? inner + 1 : 0);
    }
  }
};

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
    kinds[1].push_back({Feature::Tunnel, i < longTunnels ? 9 + i % 3 : random.InRange(1, 8)});
  random.Shuffle(kinds[1]);
  for (int i = count(8, 1); i > 0; --i) kinds[2].push_back({Feature::OneWayDeadEnd});
  for (int i = 0, pockets = count(6, 1); i < pockets; ++i) {
    Feature feature{Feature::Pocket};
    feature.members = random.InRange(2, 5);
    if (i % 3 == 1) feature.deadEnds = 1;                   // pocket holding a dead end
    if (i % 3 == 2) feature.length = random.InRange(1, 2);  // side pocket at the end of a tunnel
    kinds[3].push_back(feature);
  }
  for (int i = 0, regions = count(2, 0); i < regions; ++i) {
    Feature feature{Feature::Region};
    feature.inner = random.InRange(2, 4);
    feature.deadEnds = 1;
    feature.members = std::max(3, count(i == 0 ? 40 : 25, 0) - feature.inner - 3);
    kinds[4].push_back(feature);
  }
  for (int i = count(3, 0); i > 0; --i)
    kinds[5].push_back({Feature::ThroughTunnel, random.InRange(2, 5)});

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
      if (feature.kind == Feature::Pocket && feature.Size() > budget) {
        feature.length = 0;
        feature.deadEnds = 0;
        feature.members = 2;
      }
      bool chain = feature.kind == Feature::Tunnel || feature.kind == Feature::ThroughTunnel;
      if (feature.Size() > budget || (chain && feature.length < 1)) continue;
      budget -= feature.Size();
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
  random.Shuffle(ends);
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
  random.Shuffle(free);
  std::vector<int> first(special, 8);
  for (int cls = 1; cls <= 7; ++cls) first.push_back(cls);
  if (!haveZero) first.push_back(0);
  int wanted = std::min(MaxPortLines - 1, explored * 2 / 5);
  for (std::size_t i = 0; ports < wanted && i < free.size(); ++i, ++ports)
    universe.sectors[free[i]].portClass = i < first.size() ? first[i] : random.InRange(1, 7);
}

void AddFlagsAndDock(GeneratedUniverse& universe, const std::vector<int>& candidates,
                     int fighters) {
  universe.sectors[universe.dock].flags |= FlagStarDock;
  for (int i = 0; i < fighters && i < static_cast<int>(candidates.size()); ++i)
    if (candidates[i] != universe.dock) universe.sectors[candidates[i]].flags |= FlagFighters;
}

GeneratedUniverse RealisticUniverse(int n, RandomNumbers& random) {
  Builder builder(n, random);
  GeneratedUniverse& universe = builder.Built();
  int unexplored = std::max(1, static_cast<int>(std::lround(n * 0.05)));
  int explored = n - unexplored;
  int coreMin = std::max(4, explored * 3 / 5);
  std::vector<Feature> plan = PlanFeatures(n, explored - coreMin, random);
  int featureSectors = 0;
  for (const Feature& feature : plan) featureSectors += feature.Size();

  std::vector<int> hidden = builder.Take(unexplored);
  for (int s : hidden) universe.sectors[s].explored = false;
  std::vector<int> core = builder.Take(explored - featureSectors);
  builder.Mesh(core, 40);
  for (const Feature& feature : plan) {
    switch (feature.kind) {
      case Feature::DeadEnd:
        builder.AddDeadEnd(core);
        break;
      case Feature::Tunnel:
        builder.AddTunnel(core, feature.length);
        break;
      case Feature::OneWayDeadEnd:
        builder.AddOneWayDeadEnd(core);
        break;
      case Feature::ThroughTunnel:
        builder.AddThroughTunnel(core, feature.length);
        break;
      case Feature::Pocket:
      case Feature::Region:
        builder.AddPocket(core, feature.length, feature.members, feature.deadEnds, feature.inner);
        break;
    }
  }
  for (int s : hidden)
    for (int i = random.Chance(40) ? 2 : 1; i > 0; --i)
      if (int from = builder.Pick(core, MaxWarps)) builder.OneWay(from, s);

  // Extra one-way warps inside the core until about 7% of all warps are one-way.
  int all = 0, oneWay = 0;
  for (int s = 1; s <= n; ++s)
    for (int t : universe.sectors[s].warps) {
      ++all;
      oneWay += !builder.HasWarp(t, s);
    }
  for (int attempt = 0; oneWay * 100 < all * 7 && attempt < n * 20; ++attempt) {
    int from = builder.Pick(core, MaxWarps), to = core[random.Below(static_cast<int>(core.size()))];
    if (from && !builder.Linked(from, to) && from != to) {
      builder.OneWay(from, to);
      ++oneWay;
      ++all;
    }
  }

  universe.dock = builder.Pick(core, MaxWarps);
  for (int attempt = 0; builder.WarpCount(universe.dock) < 3 && attempt < 50; ++attempt)
    universe.dock = builder.Pick(core, MaxWarps);
  if (!universe.dock) universe.dock = core[0];
  AddLanes(universe, core, random);
  AddPorts(universe, n >= 300 ? 3 : n >= 100 ? 2 : 1, random);
  std::vector<int> anyExplored;
  for (int s = 1; s <= n; ++s)
    if (universe.sectors[s].explored) anyExplored.push_back(s);
  random.Shuffle(anyExplored);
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
      int t = random.InRange(1, n);
      if (t != s && std::find(sector.warps.begin(), sector.warps.end(), t) == sector.warps.end())
        sector.warps.push_back(t);
    }
    if (random.Chance(40) && portLines < MaxPortLines - 1) {
      sector.portClass = random.Below(9);
      portLines += sector.portClass < 8;
    }
    if (random.Chance(3)) sector.flags |= FlagFighters;
    if (random.Chance(2)) sector.flags |= FlagSpaceLane;
  }
  universe.dock = random.InRange(1, n);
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
  if (index >= count || random.Chance(25)) text += " near " + std::to_string(random.InRange(1, n));
  return text.substr(0, 40);
}

std::string DatabaseText(const GeneratedUniverse& universe, int notes, RandomNumbers& random) {
  int n = static_cast<int>(universe.sectors.size()) - 1;
  std::vector<int> noted;
  for (int s = 1; s <= n; ++s)
    if (universe.sectors[s].explored) noted.push_back(s);
  random.Shuffle(noted);
  noted.resize(std::min<std::size_t>(noted.size(), std::min(notes, MaxNotes)));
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
  random.Shuffle(lengths);
  for (std::size_t i = 0; i < portSectors.size(); ++i) {
    std::string line = std::to_string(portSectors[i]);
    for (int k = 1; k < lengths[i]; ++k) {
      int value = k <= 3   ? (random.Chance(10) ? 0 : random.InRange(100, 4000))
                  : k <= 6 ? random.InRange(20, 100)
                           : random.InRange(0, 5000);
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
    "  --sectors N  number of sectors, 10..1000 (default 1000)\n"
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
  if (sectors < 10 || sectors > 1000) return UsageError("--sectors must be 10..1000");

  RandomNumbers random(seed);
  int n = static_cast<int>(sectors);
  GeneratedUniverse universe =
      profile == "realistic" ? RealisticUniverse(n, random) : DenseUniverse(n, random);
  std::string text = DatabaseText(
      universe, profile == "realistic" ? std::clamp(n / 45, 1, 30) : std::clamp(n / 200, 1, 5),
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
