// Fuzz target: the database reader on arbitrary bytes. Whatever the bytes,
// reading ends (loaded, refused, or stopped by a fatal field) and a database
// that loads leaves a universe that the analyses can rely on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "console/console.h"
#include "fuzz/fuzz_output.h"
#include "universe/database_reader.h"
#include "universe/universe.h"

namespace halcyra::fuzz {
namespace {

bool InSectorRange(int s) {
  return s >= 0 && s <= MaxSector;
}

bool SectorsAreSound(const Universe& universe) {
  for (int s = 0; s <= MaxSector; ++s) {
    const SectorRecord& sector = universe.sectors[s];
    if (sector.warpCount > MaxWarps) return false;
    if (sector.portClass < NoPort || sector.portClass > 8) return false;
    for (int j = 1; j <= sector.warpCount; ++j) {
      if (!InSectorRange(sector.warps[j])) return false;
    }
  }
  return true;
}

bool NotesAndPortsAreSound(const Universe& universe) {
  if (universe.noteCount > MaxNotes || universe.portCount < 0 || universe.portCount > MaxPorts) {
    return false;
  }
  for (int n = 1; n <= universe.noteCount; ++n) {
    const NoteRecord& note = universe.notes[n];
    if (!InSectorRange(note.sector) || note.length > NoteTextLength) return false;
    if (FindNote(universe, note.sector) != n) return false;  // one record per sector
  }
  for (int p = 1; p <= universe.portCount; ++p) {
    const PortRecord& port = universe.ports[p];
    if (!InSectorRange(port.sector) || FindPort(universe, port.sector) != p) return false;
    for (const auto percent : port.percents) {
      if (percent > 100) return false;
    }
  }
  return true;
}

// The incoming index lists, for each sector, exactly the sectors 1..MaxSector
// whose warps lead there, ascending, once per warp.
bool IncomingIndexIsSound(const Universe& universe) {
  const IncomingWarps& incoming = universe.incoming;
  int warps = 0;
  for (int s = 1; s <= MaxSector; ++s) warps += universe.sectors[s].warpCount;
  if (incoming.start[0] != 0 || incoming.start[MaxSector + 1] != warps) return false;
  for (int t = 0; t <= MaxSector; ++t) {
    if (incoming.start[t + 1] < incoming.start[t]) return false;
    int previous = 0;
    for (int k = incoming.start[t]; k < incoming.start[t + 1]; ++k) {
      const int from = incoming.from[k];
      if (from < 1 || from > MaxSector || from < previous) return false;
      if (from != previous) {
        int copies = 0;
        for (int e = k; e < incoming.start[t + 1] && incoming.from[e] == from; ++e) ++copies;
        int expected = 0;
        const SectorRecord& sector = universe.sectors[from];
        for (int j = 1; j <= sector.warpCount; ++j) expected += sector.warps[j] == t;
        if (copies != expected) return false;
      }
      previous = from;
    }
  }
  return true;
}

}  // namespace
}  // namespace halcyra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halcyra;
  // Zeroed storage and a cleared universe, as the program starts.
  auto universe = std::make_unique<Universe>();
  ClearUniverse(*universe);
  std::istringstream in;
  fuzz::TailStream out;
  Console console{in, out.stream};
  try {
    ReadDatabase(console, *universe, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ProgramEnd& end) {
    // The refusal of a file without the header line ends in order; a fatal
    // field carries its report.
    if (end.exitCode == ExitOrderly) {
      if (fuzz::LastLine(out.buffer.Tail()) != "This is not a corvantis database file!") {
        __builtin_trap();
      }
    } else if (end.exitCode != ExitFatal || end.message.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  if (universe->spaceDock < 0 || universe->spaceDock > MaxSector) __builtin_trap();
  if (!fuzz::SectorsAreSound(*universe)) __builtin_trap();
  if (!fuzz::NotesAndPortsAreSound(*universe)) __builtin_trap();
  if (!fuzz::IncomingIndexIsSound(*universe)) __builtin_trap();
  if (fuzz::LastLine(out.buffer.Tail()).substr(0, 17) != "Finished reading ") __builtin_trap();
  return 0;
}
