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

constexpr int kMaxWarps = 6;
constexpr int kMaxPortLines = 420;
constexpr int kMaxNotes = 40;
constexpr int kFlagNote = 1, kFlagFighters = 4, kFlagLane = 8, kFlagDock = 128;

// splitmix64: small, fast and identical on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[below(static_cast<int>(i))]);
  }

 private:
  std::uint64_t state_;
};

struct Sector {
  std::vector<int> warps;
  bool explored = true;
  int portClass = -1;
  int flags = 0;
};

struct Universe {
  std::vector<Sector> sectors;  // index 0 unused
  int dock = 0;
};

// Graph building helpers shared by both profiles.
class Builder {
 public:
  Builder(int n, Rng& rng) : rng_(rng) {
    u_.sectors.resize(n + 1);
    for (int s = 1; s <= n; ++s) pool_.push_back(s);
    rng_.shuffle(pool_);
  }
  Universe& universe() { return u_; }
  int take() {
    int s = pool_.back();
    pool_.pop_back();
    return s;
  }
  std::vector<int> take(int count) {
    std::vector<int> v;
    v.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) v.push_back(take());
    return v;
  }
  int warps(int s) const { return static_cast<int>(u_.sectors[s].warps.size()); }
  bool hasWarp(int a, int b) const {
    const auto& w = u_.sectors[a].warps;
    return std::find(w.begin(), w.end(), b) != w.end();
  }
  bool linked(int a, int b) const { return hasWarp(a, b) || hasWarp(b, a); }
  // 0 stands for "no sector found" and is ignored.
  void oneWay(int a, int b) {
    if (a > 0 && b > 0 && a != b && !hasWarp(a, b) && warps(a) < kMaxWarps)
      u_.sectors[a].warps.push_back(b);
  }
  // The back warp is left out when the far sector already has six warps.
  void twoWay(int a, int b) {
    oneWay(a, b);
    oneWay(b, a);
  }

  // A random sector of v[0..count) with fewer than `limit` warps, or 0.
  int pick(const std::vector<int>& v, int limit, std::size_t count = SIZE_MAX) {
    count = std::min(count, v.size());
    if (count == 0) return 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
      int s = v[rng_.below(static_cast<int>(count))];
      if (warps(s) < limit) return s;
    }
    std::size_t start = rng_.below(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
      int s = v[(start + i) % count];
      if (warps(s) < limit) return s;
    }
    return 0;
  }
  int anchor(const std::vector<int>& v) {
    int s = pick(v, kMaxWarps - 1);
    return s ? s : pick(v, kMaxWarps);
  }

  // Connected two-way mesh: random tree, no leaves left, plus extra links.
  void mesh(const std::vector<int>& v, int extraPercent) {
    for (std::size_t i = 1; i < v.size(); ++i) {
      int to = pick(v, 4, i);
      if (!to) to = pick(v, kMaxWarps, i);
      if (to) twoWay(v[i], to);
    }
    if (v.size() < 3) return;
    for (int s : v) {
      for (int attempt = 0; warps(s) == 1 && attempt < 30; ++attempt) {
        int to = pick(v, 4);
        if (to && to != s && !linked(s, to)) twoWay(s, to);
      }
    }
    int extra = static_cast<int>(v.size()) * extraPercent / 100;
    for (int attempt = 0; extra > 0 && attempt < extra * 20; ++attempt) {
      int a = pick(v, rng_.range(3, 5)), b = pick(v, rng_.range(3, 5));
      if (a && b && a != b && !linked(a, b)) {
        twoWay(a, b);
        --extra;
      }
    }
  }

  // Chain anchor - t1 - .. - tLen, returning the last sector of the chain.
  int chain(int from, int len) {
    for (int i = 0; i < len; ++i) {
      int t = take();
      twoWay(from, t);
      from = t;
    }
    return from;
  }
  // Each step below is its own statement: the order in which sectors are
  // taken must not depend on the compiler's order of evaluating arguments.
  void deadEnd(const std::vector<int>& anchors) {
    int from = anchor(anchors);
    twoWay(from, take());
  }
  // Dead end at the far end of `len` two-warp sectors.
  void tunnel(const std::vector<int>& anchors, int len) {
    int last = chain(anchor(anchors), len);
    twoWay(last, take());
  }
  void throughTunnel(const std::vector<int>& anchors, int len) {
    int a = anchor(anchors), b = anchor(anchors);
    for (int attempt = 0; b == a && attempt < 20; ++attempt) b = anchor(anchors);
    int last = chain(a, len);
    twoWay(last, b);
  }
  // A dead end whose only warp has no warp back; reached one-way from elsewhere.
  void oneWayDeadEnd(const std::vector<int>& anchors) {
    int d = take(), target = pick(anchors, kMaxWarps);
    oneWay(d, target);
    int entry = pick(anchors, kMaxWarps);
    for (int attempt = 0; entry == target && attempt < 20; ++attempt)
      entry = pick(anchors, kMaxWarps);
    if (entry != target) oneWay(entry, d);
  }
  // A group reached only through its first sector, the gate.
  void pocket(const std::vector<int>& anchors, int approach, int members, int deadEnds,
              int tunnelLen) {
    int gate = take();
    int last = chain(anchor(anchors), approach);
    twoWay(last, gate);
    std::vector<int> group = take(members);
    group.insert(group.begin(), gate);
    mesh(group, 20);
    for (int i = 0; i < deadEnds; ++i) deadEnd(group);
    if (tunnelLen > 0) tunnel(group, tunnelLen);
  }

 private:
  Rng& rng_;
  Universe u_;
  std::vector<int> pool_;
};

struct Feature {
  enum Kind { DeadEnd, Tunnel, OneWayDeadEnd, Pocket, Region, ThroughTunnel } kind;
  int len = 0;       // tunnel length, or pocket/region approach length
  int members = 0;   // pocket/region sectors besides the gate
  int deadEnds = 0;  // dead ends inside a pocket/region
  int inner = 0;     // tunnel length inside a region
  int size() const {
    switch (kind) {
      case DeadEnd:
      case OneWayDeadEnd:
        return 1;
      case Tunnel:
        return len + 1;
      case ThroughTunnel:
        return len;
      default:
        return len + 1 + members + deadEnds + (inner ? inner + 1 : 0);
    }
  }
};

// Chooses the features of a realistic universe; small universes get fewer and
// smaller ones, always leaving most sectors to the core.
std::vector<Feature> planFeatures(int n, int budget, Rng& rng) {
  double s = n / 1000.0;
  auto count = [s](double base, int min) {
    return std::max(min, static_cast<int>(std::lround(base * s)));
  };
  std::vector<std::vector<Feature>> kinds(6);
  for (int i = count(15, 1); i > 0; --i) kinds[0].push_back({Feature::DeadEnd});
  int tunnels = count(14, 1), longTunnels = n >= 100 ? count(3, 1) : 0;
  for (int i = 0; i < tunnels; ++i)
    kinds[1].push_back({Feature::Tunnel, i < longTunnels ? 9 + i % 3 : rng.range(1, 8)});
  rng.shuffle(kinds[1]);
  for (int i = count(8, 1); i > 0; --i) kinds[2].push_back({Feature::OneWayDeadEnd});
  for (int i = 0, pockets = count(6, 1); i < pockets; ++i) {
    Feature f{Feature::Pocket};
    f.members = rng.range(2, 5);
    if (i % 3 == 1) f.deadEnds = 1;           // pocket holding a dead end
    if (i % 3 == 2) f.len = rng.range(1, 2);  // side pocket at the end of a tunnel
    kinds[3].push_back(f);
  }
  for (int i = 0, regions = count(2, 0); i < regions; ++i) {
    Feature f{Feature::Region};
    f.inner = rng.range(2, 4);
    f.deadEnds = 1;
    f.members = std::max(3, count(i == 0 ? 40 : 25, 0) - f.inner - 3);
    kinds[4].push_back(f);
  }
  for (int i = count(3, 0); i > 0; --i)
    kinds[5].push_back({Feature::ThroughTunnel, rng.range(2, 5)});

  std::size_t rounds = 0;
  for (const auto& list : kinds) rounds = std::max(rounds, list.size());
  std::vector<Feature> plan;
  for (std::size_t round = 0; round < rounds; ++round) {
    for (auto& list : kinds) {
      if (round >= list.size()) continue;
      Feature f = list[round];
      if (f.kind == Feature::Tunnel || f.kind == Feature::ThroughTunnel)
        f.len = std::min(f.len, budget - (f.kind == Feature::Tunnel ? 1 : 0));
      if (f.kind == Feature::Pocket && f.size() > budget) {
        f.len = 0;
        f.deadEnds = 0;
        f.members = 2;
      }
      bool chain = f.kind == Feature::Tunnel || f.kind == Feature::ThroughTunnel;
      if (f.size() > budget || (chain && f.len < 1)) continue;
      budget -= f.size();
      plan.push_back(f);
    }
  }
  return plan;
}

std::vector<int> distancesFrom(const Universe& u, int from, std::vector<int>& parent) {
  std::vector<int> dist(u.sectors.size(), -1);
  parent.assign(u.sectors.size(), 0);
  std::queue<int> q;
  dist[from] = 0;
  q.push(from);
  while (!q.empty()) {
    int s = q.front();
    q.pop();
    for (int t : u.sectors[s].warps)
      if (dist[t] < 0) {
        dist[t] = dist[s] + 1;
        parent[t] = s;
        q.push(t);
      }
  }
  return dist;
}

// Space lanes run from the Star Dock to class 0 ports along shortest paths.
void addLanes(Universe& u, const std::vector<int>& core, Rng& rng) {
  int n = static_cast<int>(u.sectors.size()) - 1;
  int wanted = std::max(2, n / 40), most = std::max(4, n / 25);
  std::vector<int> parent;
  std::vector<int> dist = distancesFrom(u, u.dock, parent);
  int far = 0;
  for (int s : core) far = std::max(far, dist[s]);
  int hi = std::min({8, far, most - 1}), lo = std::max(1, std::min(4, hi - 2));
  std::vector<int> ends;
  for (int s : core)
    if (dist[s] >= lo && dist[s] <= hi) ends.push_back(s);
  rng.shuffle(ends);
  int marked = 0, lanes = 0;
  for (int end : ends) {
    if (marked >= wanted || lanes == 6) break;
    int added = 0;
    for (int s = end; s; s = parent[s]) added += (u.sectors[s].flags & kFlagLane) == 0;
    if (marked + added > most) continue;
    for (int s = end; s; s = parent[s]) u.sectors[s].flags |= kFlagLane;
    u.sectors[end].portClass = 0;
    marked += added;
    ++lanes;
  }
}

// Gives about 40% of the explored sectors a port: every class 1..7 at least
// once, a few class 8, and class 0 at the lane ends (or once, if no lane fitted).
void addPorts(Universe& u, int special, Rng& rng) {
  std::vector<int> free;
  int explored = 0, ports = 0;
  bool haveZero = false;
  for (int s = 1; s < static_cast<int>(u.sectors.size()); ++s) {
    int cls = u.sectors[s].portClass;
    if (!u.sectors[s].explored) continue;
    ++explored;
    if (cls >= 0) {
      ++ports;
      haveZero |= cls == 0;
    } else if (s != u.dock)
      free.push_back(s);
  }
  rng.shuffle(free);
  std::vector<int> first(special, 8);
  for (int cls = 1; cls <= 7; ++cls) first.push_back(cls);
  if (!haveZero) first.push_back(0);
  int wanted = std::min(kMaxPortLines - 1, explored * 2 / 5);
  for (std::size_t i = 0; ports < wanted && i < free.size(); ++i, ++ports)
    u.sectors[free[i]].portClass = i < first.size() ? first[i] : rng.range(1, 7);
}

void addFlagsAndDock(Universe& u, const std::vector<int>& candidates, int fighters) {
  u.sectors[u.dock].flags |= kFlagDock;
  for (int i = 0; i < fighters && i < static_cast<int>(candidates.size()); ++i)
    if (candidates[i] != u.dock) u.sectors[candidates[i]].flags |= kFlagFighters;
}

Universe realistic(int n, Rng& rng) {
  Builder b(n, rng);
  Universe& u = b.universe();
  int unexplored = std::max(1, static_cast<int>(std::lround(n * 0.05)));
  int explored = n - unexplored;
  int coreMin = std::max(4, explored * 3 / 5);
  std::vector<Feature> plan = planFeatures(n, explored - coreMin, rng);
  int featureSectors = 0;
  for (const Feature& f : plan) featureSectors += f.size();

  std::vector<int> hidden = b.take(unexplored);
  for (int s : hidden) u.sectors[s].explored = false;
  std::vector<int> core = b.take(explored - featureSectors);
  b.mesh(core, 40);
  for (const Feature& f : plan) {
    switch (f.kind) {
      case Feature::DeadEnd:
        b.deadEnd(core);
        break;
      case Feature::Tunnel:
        b.tunnel(core, f.len);
        break;
      case Feature::OneWayDeadEnd:
        b.oneWayDeadEnd(core);
        break;
      case Feature::ThroughTunnel:
        b.throughTunnel(core, f.len);
        break;
      case Feature::Pocket:
      case Feature::Region:
        b.pocket(core, f.len, f.members, f.deadEnds, f.inner);
        break;
    }
  }
  for (int s : hidden)
    for (int i = rng.chance(40) ? 2 : 1; i > 0; --i)
      if (int from = b.pick(core, kMaxWarps)) b.oneWay(from, s);

  // Extra one-way warps inside the core until about 7% of all warps are one-way.
  int all = 0, oneWay = 0;
  for (int s = 1; s <= n; ++s)
    for (int t : u.sectors[s].warps) {
      ++all;
      oneWay += !b.hasWarp(t, s);
    }
  for (int attempt = 0; oneWay * 100 < all * 7 && attempt < n * 20; ++attempt) {
    int from = b.pick(core, kMaxWarps), to = core[rng.below(static_cast<int>(core.size()))];
    if (from && !b.linked(from, to) && from != to) {
      b.oneWay(from, to);
      ++oneWay;
      ++all;
    }
  }

  u.dock = b.pick(core, kMaxWarps);
  for (int attempt = 0; b.warps(u.dock) < 3 && attempt < 50; ++attempt)
    u.dock = b.pick(core, kMaxWarps);
  if (!u.dock) u.dock = core[0];
  addLanes(u, core, rng);
  addPorts(u, n >= 300 ? 3 : n >= 100 ? 2 : 1, rng);
  std::vector<int> anyExplored;
  for (int s = 1; s <= n; ++s)
    if (u.sectors[s].explored) anyExplored.push_back(s);
  rng.shuffle(anyExplored);
  addFlagsAndDock(u, anyExplored, std::max(1, explored * 3 / 100));
  return u;
}

Universe dense(int n, Rng& rng) {
  Universe u;
  u.sectors.resize(n + 1);
  int portLines = 0;
  for (int s = 1; s <= n; ++s) {
    Sector& sec = u.sectors[s];
    while (sec.warps.size() < kMaxWarps) {
      int t = rng.range(1, n);
      if (t != s && std::find(sec.warps.begin(), sec.warps.end(), t) == sec.warps.end())
        sec.warps.push_back(t);
    }
    if (rng.chance(40) && portLines < kMaxPortLines - 1) {
      sec.portClass = rng.below(9);
      portLines += sec.portClass < 8;
    }
    if (rng.chance(3)) sec.flags |= kFlagFighters;
    if (rng.chance(2)) sec.flags |= kFlagLane;
  }
  u.dock = rng.range(1, n);
  u.sectors[u.dock].portClass = -1;
  u.sectors[u.dock].flags |= kFlagDock;
  return u;
}

std::string noteText(int index, int n, Rng& rng) {
  static const char* const kNotes[] = {
      "buy fuel here",          "pirates seen",         "good trade pair",
      "avoid: heavy mines",     "planet for sale",      "cheap equipment",
      "sells organics cheap",   "safe haven",           "fighters parked here",
      "derelict ship",          "trade route start",    "beacon: keep out",
      "port nearly empty",      "busy on weekends",     "ion storm",
      "best ore prices",        "hideout, do not tell", "long way back",
      "good spot for a base",   "traders meet here",    "check again tomorrow",
      "hostile corp territory", "shortcut to dock",     "nebula, slow travel",
  };
  constexpr int count = static_cast<int>(sizeof kNotes / sizeof kNotes[0]);
  std::string text = kNotes[index % count];
  if (index >= count || rng.chance(25)) text += " near " + std::to_string(rng.range(1, n));
  return text.substr(0, 40);
}

std::string render(const Universe& u, int notes, Rng& rng) {
  int n = static_cast<int>(u.sectors.size()) - 1;
  std::vector<int> noted;
  for (int s = 1; s <= n; ++s)
    if (u.sectors[s].explored) noted.push_back(s);
  rng.shuffle(noted);
  noted.resize(std::min<std::size_t>(noted.size(), std::min(notes, kMaxNotes)));
  std::sort(noted.begin(), noted.end());

  std::vector<int> portSectors;
  bool specialListed = false;
  for (int s = 1; s <= n; ++s) {
    int cls = u.sectors[s].portClass;
    if (cls >= 0 && (cls < 8 || !specialListed)) portSectors.push_back(s);
    if (cls == 8) specialListed = true;  // class 8 port lines are optional: list only the first
  }

  std::string out = "::Corvantis Data file::\r\n";
  out += "Space Dock: " + std::to_string(u.dock) + "\r\n";
  out += std::to_string(noted.size()) + "\r\n";
  char buf[64];
  for (std::size_t i = 0; i < noted.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%5d ", noted[i]);
    out += buf + noteText(static_cast<int>(i), n, rng) + "\r\n";
  }
  out += std::to_string(portSectors.size()) + "\r\n";
  std::vector<int> lengths;
  for (std::size_t i = 0; i < portSectors.size(); ++i)
    lengths.push_back(4 + 3 * static_cast<int>(i % 3));
  rng.shuffle(lengths);
  for (std::size_t i = 0; i < portSectors.size(); ++i) {
    std::string line = std::to_string(portSectors[i]);
    for (int k = 1; k < lengths[i]; ++k) {
      int value = k <= 3   ? (rng.chance(10) ? 0 : rng.range(100, 4000))
                  : k <= 6 ? rng.range(20, 100)
                           : rng.range(0, 5000);
      line += " " + std::to_string(value);
    }
    out += line + "\r\n";
  }
  out += "Sector data starts here...\r\n";
  for (int s = 1; s <= n; ++s) {
    const Sector& sec = u.sectors[s];
    int flags = sec.flags | (std::binary_search(noted.begin(), noted.end(), s) ? kFlagNote : 0);
    std::string line = std::to_string(s) + " " + std::to_string(sec.warps.size());
    for (int t : sec.warps) line += " " + std::to_string(t);
    line += " " + std::to_string(sec.portClass) + " " + std::to_string(flags);
    out += line + "\r\n";
  }
  return out;
}

bool parseNumber(std::string_view text, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

constexpr const char* kUsage =
    "usage: generate_universe --profile realistic|dense [--seed N] [--sectors N] [-o FILE]\n"
    "  --seed N     seed of the random choices (default 1)\n"
    "  --sectors N  number of sectors, 10..1000 (default 1000)\n"
    "  -o FILE      where to write the database (default: standard output)\n";

int usageError(const std::string& why) {
  std::cerr << "generate_universe: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string profile, output;
  std::uint64_t seed = 1, sectors = 1000;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg != "--profile" && arg != "--seed" && arg != "--sectors" && arg != "-o")
      return usageError("unknown argument '" + std::string(arg) + "'");
    if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
    std::string_view value = argv[++i];
    if (arg == "--profile")
      profile = value;
    else if (arg == "-o")
      output = value;
    else if (!parseNumber(value, arg == "--seed" ? seed : sectors))
      return usageError(std::string(arg) + " needs a number, not '" + std::string(value) + "'");
  }
  if (profile != "realistic" && profile != "dense")
    return usageError("--profile must be realistic or dense");
  if (sectors < 10 || sectors > 1000) return usageError("--sectors must be 10..1000");

  Rng rng(seed);
  int n = static_cast<int>(sectors);
  Universe u = profile == "realistic" ? realistic(n, rng) : dense(n, rng);
  std::string text = render(
      u, profile == "realistic" ? std::clamp(n / 45, 1, 30) : std::clamp(n / 200, 1, 5), rng);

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
