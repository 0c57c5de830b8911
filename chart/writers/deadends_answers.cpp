/*
 * Turns the finished figures of the deadends command into its JSON and text answers. Both give the
 * count of dead ends, the spread of tunnel lengths and then each tunnel with its sectors in the
 * order held. With no dead ends the text answer is a single line, while the JSON answer still has
 * all its keys. Back doors are a true or false member in JSON and a star after the number in text.
 */
#include "chart/writers/deadends_answers.h"

#include <string>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

void WriteTunnelJson(JsonOutput& json, const TunnelRow& tunnel) {
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "dead_end");
  JsonNumber(json, tunnel.deadEnd);
  JsonKey(json, "length");
  // The length is the number of sectors in the row, not the number of warps between them.
  JsonNumber(json, static_cast<long long>(tunnel.sectors.size()));
  JsonKey(json, "sectors");
  // This array and the objects in it ask for no layout, but they stand inside a one-line object
  // and so stay on its line.
  JsonBeginArray(json);
  for (const TunnelSector& sector : tunnel.sectors) {
    JsonBeginObject(json);
    JsonKey(json, "sector");
    JsonNumber(json, sector.sector);
    JsonKey(json, "back_door");
    JsonBool(json, sector.backDoor);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
}

void WriteTunnelText(std::ostream& out, const TunnelRow& tunnel) {
  std::string line = std::to_string(tunnel.sectors.size());
  // Pads the length to 6, the width of the "Length" heading: 12 gets four blanks before it. The
  // size is compared first because the subtraction is unsigned and would wrap round for a longer
  // number.
  line.insert(0, line.size() < 6 ? 6 - line.size() : 0, ' ');
  // This blank and the one before each sector make the two that stand between the headings.
  line += ' ';
  for (const TunnelSector& sector : tunnel.sectors) {
    line += ' ';
    line += std::to_string(sector.sector);
    if (sector.backDoor) line += '*';
  }
  out << line << '\n';
}

}  // namespace

void WriteDeadEndsJson(const DeadEndsFigures& figures, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "dead_ends");
  JsonNumber(json, figures.deadEnds);
  JsonKey(json, "lengths");
  JsonBeginArray(json, JsonLayout::Line);
  // Counting starts at 1, and the last counter takes in the longer tunnels too, as the "or more"
  // of the text answer says.
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    JsonNumber(json, figures.distribution.counters[length]);
  }
  JsonEnd(json);
  JsonKey(json, "longest");
  JsonNumber(json, figures.distribution.longest);
  JsonKey(json, "tunnels");
  JsonBeginArray(json);
  for (const TunnelRow& tunnel : figures.tunnels) WriteTunnelJson(json, tunnel);
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteDeadEndsText(const DeadEndsFigures& figures, std::ostream& out) {
  if (figures.deadEnds == 0) {
    out << "No dead ends.\n";
    return;
  }
  const TunnelDistribution& distribution = figures.distribution;
  out << "Dead ends: " << figures.deadEnds << "; the longest tunnel has " << distribution.longest
      << (distribution.longest == 1 ? " sector.\n" : " sectors.\n");
  out << "Tunnel lengths:";
  for (int length = 1; length <= TunnelLengthBuckets; ++length) {
    out << "  " << length << (length == TunnelLengthBuckets ? " or more: " : ": ")
        << distribution.counters[length];
  }
  out << "\nTunnels, each from its dead end; * marks a back door, a sector into which a\n"
         "different number of warps leads than out of it:\n";
  out << "Length  Sectors\n";
  for (const TunnelRow& tunnel : figures.tunnels) WriteTunnelText(out, tunnel);
}

}  // namespace halcyra
