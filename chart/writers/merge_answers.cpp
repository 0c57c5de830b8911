/*
 * Reports a merge of several universes as JSON or as plain text, from the same MergeReport. Names,
 * inputs and the per-input figures are parallel lists, and a conflict refers to its winner and
 * losers by index into them. The conflicting values are not stored in the conflict but read again
 * from the input universes, so those must still be alive and unchanged when the answer is written.
 * The helpers in the unnamed namespace choose between the two kinds of conflict, warps and Star
 * Dock, for both forms.
 */
#include "chart/writers/merge_answers.h"

#include <string_view>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {
// The distinct warps of sector in the order the database lists them.
std::vector<SectorNumber> ListedWarps(const Universe& universe, int sector) {
  // WarpsOut fills the list through the reference; the result is a copy of its own, independent of
  // the universe.
  SectorList list{0, {}};
  WarpsOut(universe, sector, list);
  return list.sectors;
}

// Gives the warps separated by single spaces, such as "3 17 204", or "none" for a sector without
// any, so the brackets in the text answer are never empty.
std::string WarpText(const Universe& universe, int sector) {
  std::string text;
  for (const SectorNumber to : ListedWarps(universe, sector)) {
    if (!text.empty()) text += ' ';
    text += std::to_string(to);
  }
  return text.empty() ? "none" : text;
}

// There are two names for the kinds: whatever is not Warps is called star_dock, as in the helpers
// below.
const char* ConflictKindName(MergeConflictKind kind) {
  return kind == MergeConflictKind::Warps ? "warps" : "star_dock";
}

// Writes a key together with its value, so it must be called inside an open object. The key
// follows the kind of conflict, and input has to be the universe of the file named just before.
void JsonConflictValue(JsonOutput& json, const MergeConflict& conflict, const Universe& input) {
  if (conflict.kind == MergeConflictKind::Warps) {
    const std::vector<SectorNumber> warps = ListedWarps(input, conflict.sector);
    JsonKey(json, "warps");
    JsonSectors(json, warps.data(), static_cast<int>(warps.size()));
  } else {
    JsonKey(json, "star_dock");
    JsonNumber(json, input.spaceDock);
  }
}

// The text counterpart of JsonConflictValue. The conflict's sector matters only for warps; a dock
// belongs to the whole universe.
std::string ConflictValueText(const MergeConflict& conflict, const Universe& input) {
  if (conflict.kind == MergeConflictKind::Warps) return WarpText(input, conflict.sector);
  return DockText(input.spaceDock);
}

}  // namespace

void WriteMergeJson(const MergeReport& report, std::ostream& out) {
  const MergeFigures& figures = report.figures;
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "inputs");
  JsonBeginArray(json);
  // One index runs through names, sectorsGiven and sectorsWon, so both figure lists need at least
  // as many entries as there are names.
  for (std::size_t i = 0; i < report.names.size(); ++i) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "file");
    JsonString(json, report.names[i]);
    JsonKey(json, "sectors_given");
    JsonNumber(json, figures.sectorsGiven[i]);
    JsonKey(json, "sectors_won");
    JsonNumber(json, figures.sectorsWon[i]);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "conflicts");
  JsonBeginArray(json);
  for (const MergeConflict& conflict : figures.conflicts) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "kind");
    JsonString(json, ConflictKindName(conflict.kind));
    JsonKey(json, "sector");
    JsonSectorOrNull(json, conflict.sector);
    JsonKey(json, "winner");
    JsonBeginObject(json);
    JsonKey(json, "file");
    JsonString(json, report.names[conflict.winner]);
    // The same index picks the name and the universe, which keeps the value shown tied to the file
    // it came from.
    JsonConflictValue(json, conflict, *report.inputs[conflict.winner]);
    JsonEnd(json);
    JsonKey(json, "others");
    JsonBeginArray(json);
    // A conflict can have several losers, and each is written with its own value, in the order the
    // figures list them.
    for (const int loser : conflict.losers) {
      JsonBeginObject(json);
      JsonKey(json, "file");
      JsonString(json, report.names[loser]);
      JsonConflictValue(json, conflict, *report.inputs[loser]);
      JsonEnd(json);
    }
    JsonEnd(json);
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonKey(json, "totals");
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sectors");
  JsonNumber(json, figures.sectors);
  JsonKey(json, "explored");
  JsonNumber(json, figures.explored);
  JsonKey(json, "ports");
  JsonNumber(json, figures.ports);
  JsonKey(json, "notes");
  JsonNumber(json, figures.notes);
  JsonKey(json, "star_dock");
  // The dock is that of the merged universe, while the conflicts above show those of the inputs.
  JsonSectorOrNull(json, report.result.spaceDock);
  JsonKey(json, "conflicts");
  JsonNumber(json, static_cast<long long>(figures.conflicts.size()));
  JsonEnd(json);
  JsonKey(json, "output");
  JsonString(json, report.output);
  JsonKey(json, "menu_refuses");
  // These counts are written even when they are 0, whereas the text answer drops its line then.
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "notes");
  JsonNumber(json, report.notesRefused);
  JsonKey(json, "ports");
  JsonNumber(json, report.portsRefused);
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteMergeText(const MergeReport& report, std::ostream& out) {
  const MergeFigures& figures = report.figures;
  for (std::size_t i = 0; i < report.names.size(); ++i) {
    out << report.names[i] << ": " << figures.sectorsGiven[i] << " sectors given, "
        << figures.sectorsWon[i] << " won\n";
  }
  for (const MergeConflict& conflict : figures.conflicts) {
    out << "conflict: ";
    // Only a warp conflict names a sector; a dock conflict concerns the universe as a whole.
    if (conflict.kind == MergeConflictKind::Warps) {
      out << "sector " << conflict.sector << " warps";
    } else {
      out << "Star Dock";
    }
    out << ": " << report.names[conflict.winner] << " ("
        << ConflictValueText(conflict, *report.inputs[conflict.winner]) << ") won over ";
    for (std::size_t k = 0; k < conflict.losers.size(); ++k) {
      const int loser = conflict.losers[k];
      // The comma goes before every loser but the first, giving "a (3 17), b (none)".
      out << (k == 0 ? "" : ", ") << report.names[loser] << " ("
          << ConflictValueText(conflict, *report.inputs[loser]) << ")";
    }
    out << '\n';
  }
  out << "merged into " << report.output << ": " << figures.sectors << " sectors ("
      << figures.explored << " explored), " << figures.ports << " ports, " << figures.notes
      << " notes, Star Dock " << DockText(report.result.spaceDock) << "; "
      << figures.conflicts.size() << (figures.conflicts.size() == 1 ? " conflict" : " conflicts")
      << '\n';
  // The closing line appears as soon as either count is not 0, and then states both, so one of
  // them may read 0.
  if (report.notesRefused != 0 || report.portsRefused != 0) {
    out << "the menu program keeps " << MaxNotes << " notes and " << MaxPorts << " ports of "
        << MaxSector << " sectors: it would refuse " << report.notesRefused << " notes and "
        << report.portsRefused << " ports of " << report.output << '\n';
  }
}

}  // namespace halcyra
