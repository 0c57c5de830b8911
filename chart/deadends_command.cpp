// deadends DATABASE: the tunnels behind the dead ends, by length, and each
// tunnel's sectors with their back doors, as menu item D of halcyra finds
// them.
#include <memory>
#include <string>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "routes/dead_ends.h"

namespace halcyra {

namespace {

int CountDeadEnds(const TunnelDistribution& distribution) {
  int count = 0;
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    count += distribution.counters[length];
  }
  return count;
}

void WriteTunnelJson(JsonOutput& json, const Tunnel& tunnel) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "dead_end");
  JsonNumber(json, tunnel.deadEnd);
  JsonKey(json, "length");
  JsonNumber(json, tunnel.length);
  JsonKey(json, "sectors");
  JsonBeginArray(json);
  for (int k = 0; k < tunnel.length; ++k) {
    JsonBeginObject(json);
    JsonKey(json, "sector");
    JsonNumber(json, tunnel.sectors[k].sector);
    JsonKey(json, "back_door");
    JsonBool(json, tunnel.sectors[k].backDoor);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
}

void WriteTunnelText(std::ostream& out, const Tunnel& tunnel) {
  std::string line = std::to_string(tunnel.length);
  line.insert(0, line.size() < 6 ? 6 - line.size() : 0, ' ');
  line += ' ';
  for (int k = 0; k < tunnel.length; ++k) {
    line += ' ';
    line += std::to_string(tunnel.sectors[k].sector);
    if (tunnel.sectors[k].backDoor) line += '*';
  }
  out << line << '\n';
}

int AnswerDeadEnds(const ChartQuestion& question) {
  const Universe& universe = question.universe;
  const TunnelDistribution distribution = CountTunnelLengths(universe);
  const int deadEnds = CountDeadEnds(distribution);
  auto tunnel = std::make_unique<Tunnel>();

  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "dead_ends");
    JsonNumber(json, deadEnds);
    JsonKey(json, "lengths");
    JsonBeginArray(json, JsonLayout::Line);
    for (int length = 1; length <= TunnelLengthBuckets; ++length) {
      JsonNumber(json, distribution.counters[length]);
    }
    JsonEnd(json);
    JsonKey(json, "longest");
    JsonNumber(json, distribution.longest);
    JsonKey(json, "tunnels");
    JsonBeginArray(json);
    for (int s = 1; s <= MaxSector; ++s) {
      if (!IsDeadEnd(universe, s)) continue;
      TraceTunnel(universe, static_cast<SectorNumber>(s), *tunnel);
      WriteTunnelJson(json, *tunnel);
    }
    JsonEnd(json);
    JsonEnd(json);
    WriteJson(question.out, json);
    return deadEnds > 0 ? ChartExitAnswered : ChartExitNothing;
  }
  std::ostream& out = question.out;
  if (deadEnds == 0) {
    out << "No dead ends.\n";
    return ChartExitNothing;
  }
  out << "Dead ends: " << deadEnds << "; the longest tunnel has " << distribution.longest
      << (distribution.longest == 1 ? " sector.\n" : " sectors.\n");
  out << "Tunnel lengths:";
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    out << "  " << length << (length == TunnelLengthBuckets ? " or more: " : ": ")
        << distribution.counters[length];
  }
  out << "\nTunnels, each from its dead end; * marks a back door, a sector into which a\n"
         "different number of warps leads than out of it:\n";
  out << "Length  Sectors\n";
  for (int s = 1; s <= MaxSector; ++s) {
    if (!IsDeadEnd(universe, s)) continue;
    TraceTunnel(universe, static_cast<SectorNumber>(s), *tunnel);
    WriteTunnelText(out, *tunnel);
  }
  return ChartExitAnswered;
}

}  // namespace

void AddDeadEndsCommand(CLI::App& app, ChartRun& run) {
  CLI::App* command = AddChartCommand(
      app, run, "deadends",
      "Dead-end analysis: the tunnels behind the dead ends by length, and each tunnel's "
      "sectors with their back doors.",
      "deadends DATABASE [--json]");
  SetChartAnswer(*command, run,
                 [](const ChartQuestion& question) { return AnswerDeadEnds(question); });
}

}  // namespace halcyra
