/*
 * Builds a sector's description in a fixed-size text and hands it to the console and, on request,
 * the report. SectorDescription appends the parts in a fixed order, taking numbers from
 * CenteredNumber and port and note texts from their helpers. Since AppendText drops whatever no
 * longer fits, a long note can push out the dead-end part that follows it.
 */
#include "traffic/sector_description.h"

#include <cstring>

#include "traffic/report_file.h"
#include "universe/port_classes.h"

namespace halcyra {

void AppendText(LineText& text, std::string_view piece) {
  // Needs text.length to be at most MaxTextLength, or this unsigned subtraction would wrap round.
  const std::size_t room = MaxTextLength - text.length;
  const std::size_t count = piece.size() < room ? piece.size() : room;
  std::memcpy(text.characters + text.length, piece.data(), count);
  text.length += count;
}

LineText CenteredNumber(long long value, int width) {
  const NumberText digits = RightAlignedNumber(value);
  const int length = static_cast<int>(digits.length);
  // The blanks go in one at a time: at the end of an odd-length text, in
  // front of an even-length one. Beyond MaxTextLength the text is cut.
  const int longest = static_cast<int>(MaxTextLength);
  const int target = width < longest ? width : longest;
  int front = 0;
  int back = 0;
  // The parity is that of the growing text, not of the number: 42 in width 5 gets a blank in
  // front, behind, then in front, giving two before and one after.
  for (int current = length; current < target; ++current) {
    if (current % 2 == 1)
      ++back;
    else
      ++front;
  }
  LineText text;
  std::memset(text.characters, ' ', static_cast<std::size_t>(front));
  text.length = static_cast<std::size_t>(front);
  AppendText(text, TextOf(digits));
  // Fits without a check: blanks are counted only up to target, which is at most MaxTextLength.
  std::memset(text.characters + text.length, ' ', static_cast<std::size_t>(back));
  text.length += static_cast<std::size_t>(back);
  return text;
}

LineText PortDataText(const Universe& universe, int portIndex) {
  LineText text;
  if (portIndex == 0) {
    AppendText(text, " Port data not found!");
    return text;
  }
  // Each later label starts with the percent sign that closes the figure before it, so the last
  // figure gets its own after the loop. Amount 1200 and percent 85 give " F: 1200  85" before "%
  // O:".
  static constexpr std::string_view Goods[] = {" F:", "% O:", "% E:"};
  const PortRecord& port = universe.ports[portIndex];
  for (int good = 0; good < 3; ++good) {
    AppendText(text, Goods[good]);
    AppendText(text, TextOf(CenteredNumber(port.amounts[good], 5)));
    AppendText(text, " ");
    AppendText(text, TextOf(CenteredNumber(port.percents[good], 3)));
  }
  AppendText(text, "%");
  return text;
}

namespace {

// The text NoteText gives for note record note (0: none).
LineText NoteRecordText(const Universe& universe, int note) {
  LineText text;
  if (note == 0) {
    AppendText(text, " Missing note! ");
    return text;
  }
  const NoteRecord& record = universe.notes[note];
  AppendText(text, " ");
  AppendText(text, std::string_view(record.text, record.length));
  return text;
}

}  // namespace

LineText NoteText(const Universe& universe, int sector) {
  return NoteRecordText(universe, FindNote(universe, sector));
}

LineText SectorDescription(const Universe& universe, SectorNumber sector, std::string_view label,
                           long long figure, const RecordIndex* records) {
  const SectorRecord& record = universe.sectors[sector];
  LineText line;
  AppendText(line, "Sctr:");
  AppendText(line, TextOf(CenteredNumber(sector, 3)));
  // -1 is the mark for no figure, so a real figure of -1 cannot be shown.
  if (figure != -1) {
    AppendText(line, label);
    AppendText(line, TextOf(CenteredNumber(figure, 2)));
  }
  if (record.warpCount == 0) AppendText(line, " Unexplored sector");
  if (record.portClass != NoPort) {
    AppendText(line, " port ");
    AppendText(line, PortClassName(record.portClass));
    // A class-8 port trades nothing: its class text stands alone.
    if (record.portClass != 8)
      AppendText(line, TextOf(PortDataText(universe, records ? records->port[sector]
                                                             : FindPort(universe, sector))));
  }
  if (record.flags & FlagSpaceLane) AppendText(line, " space lane");
  if (record.flags & FlagStarDock) AppendText(line, " Star Dock");
  if (record.flags & FlagFighters) AppendText(line, " has fighters");
  if (record.flags & FlagNote) {
    const int note = records ? records->note[sector] : FindNote(universe, sector);
    AppendText(line, TextOf(NoteRecordText(universe, note)));
  }
  // The incoming warps are counted only for a sector with a single warp out.
  if (record.warpCount == 1 && CountIncomingWarps(universe, sector) == 1) {
    AppendText(line, " dead end (");
    AppendText(line, TextOf(CenteredNumber(TunnelLength(universe, sector), 1)));
    AppendText(line, ")");
  }
  return line;
}

void DescribeSector(Console& console, const Universe& universe, SectorNumber sector,
                    std::string_view label, long long figure, bool alsoToReport,
                    std::ostream& report) {
  // Passes no index, so port and note records are searched for on each call.
  const LineText line = SectorDescription(universe, sector, label, figure);
  WriteLine(console, TextOf(line));
  if (alsoToReport) WriteReportLine(report, TextOf(line));
}

}  // namespace halcyra
