/*
 * Writes the answers of a merge of several universes and of a diff between two. The reports refer
 * to the universes instead of copying them, and conflicts and changes carry mostly sector numbers
 * and indexes; warps, docks and notes are looked up while the answer is written. The universes
 * must therefore still be alive, and in the state the figures were made from, when a writer runs.
 * For both commands the JSON and the text form walk the same lists in the same order and differ
 * only in how they word each entry.
 */
#include "chart/writers/team_answers.h"

#include <string_view>

#include "chart/writers/chart_json.h"
#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// The distinct warps of sector in the order the database lists them.
std::vector<SectorNumber> ListedWarps(const Universe& universe, int sector) {
  SectorList list{0, {}};
  WarpsOut(universe, sector, list);
  return list.sectors;
}

// Gives the warps with single spaces between them, such as "2 7", or "none", so the brackets in a
// conflict line are never empty.
std::string WarpText(const Universe& universe, int sector) {
  std::string text;
  for (const SectorNumber to : ListedWarps(universe, sector)) {
    if (!text.empty()) text += ' ';
    text += std::to_string(to);
  }
  return text.empty() ? "none" : text;
}

// Dock number 0 means that no dock is known, and must not be shown as a sector.
std::string DockText(SectorNumber dock) {
  return dock == 0 ? std::string("unknown") : std::to_string(dock);
}

// A note's bytes for a terminal: control characters written as \xNN.
std::string Printable(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string printable;
  for (const char c : text) {
    // Where char is signed, bytes from 128 up are negative: without the cast they would pass the
    // test for codes under 32, and the shift below would give a negative index into Hex. With it,
    // such bytes go out unchanged and a line feed becomes \x0a.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127 || c == '\\') {
      // The backslash is doubled so that a note which really contains the four characters \x0a
      // can't be mistaken for an escaped line feed.
      printable += c == '\\' ? "\\\\" : std::string("\\x") + Hex[code >> 4] + Hex[code & 15];
    } else {
      printable += c;
    }
  }
  return '"' + printable + '"';
}

std::string_view NoteOfSector(const Universe& universe, int sector) {
  std::string_view text;
  // The result of the call is not looked at; text starts empty and is returned as NoteOf leaves
  // it. Being a view it owns no bytes, so it must not outlive the storage behind it.
  NoteOf(universe, sector, text);
  return text;
}

// Each kind other than Warps counts as the Star Dock, here as in JsonConflictValue,
// ConflictValueText and WriteMergeText. A third kind would need a case in all four.
const char* ConflictKindName(MergeConflictKind kind) {
  return kind == MergeConflictKind::Warps ? "warps" : "star_dock";
}

// The value comes from the universe of one input, not from the merged result, so the winner and
// each loser show what their own file said. The key changes with the kind: "warps" holds a list,
// "star_dock" a number.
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
  // The index runs over names but also reads sectorsGiven and sectorsWon, so both need an entry
  // for every input, in the same order.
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
    // The winner, like each loser below, is an index into both names and inputs. The two spans
    // must list the files in the same order, or a value would appear under another file's name.
    JsonString(json, report.names[conflict.winner]);
    JsonConflictValue(json, conflict, *report.inputs[conflict.winner]);
    JsonEnd(json);
    JsonKey(json, "others");
    JsonBeginArray(json);
    for (const int loser : conflict.losers) {
      JsonBeginObject(json);
      JsonKey(json, "file");
      JsonString(json, report.names[loser]);
      JsonConflictValue(json, conflict, *report.inputs[loser]);
      JsonEnd(json);
    }
    // JsonEnd is not told what it closes, so the calls must mirror the opening ones from the
    // inside out: first the others array, then the object of this conflict.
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
  // The dock is read from the merged universe, while the other totals come from the figures.
  JsonSectorOrNull(json, report.result.spaceDock);
  JsonKey(json, "conflicts");
  JsonNumber(json, static_cast<long long>(figures.conflicts.size()));
  JsonEnd(json);
  JsonKey(json, "output");
  JsonString(json, report.output);
  // This object is written even when both counts are 0; the text answer leaves its sentence out in
  // that case.
  JsonKey(json, "menu_refuses");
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
    if (conflict.kind == MergeConflictKind::Warps) {
      out << "sector " << conflict.sector << " warps";
    } else {
      out << "Star Dock";
    }
    out << ": " << report.names[conflict.winner] << " ("
        << ConflictValueText(conflict, *report.inputs[conflict.winner]) << ") won over ";
    // A conflict can have several losers, which share the line: "a (2 7) won over b (2), c
    // (none)".
    for (std::size_t k = 0; k < conflict.losers.size(); ++k) {
      const int loser = conflict.losers[k];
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
  if (report.notesRefused != 0 || report.portsRefused != 0) {
    out << "the menu program keeps " << MaxNotes << " notes and " << MaxPorts << " ports of "
        << MaxSector << " sectors: it would refuse " << report.notesRefused << " notes and "
        << report.portsRefused << " ports of " << report.output << '\n';
  }
}

namespace {

// The switch has no default, so a compiler that checks switches over enums can report a new kind
// left out here. The last return only serves values outside the cases.
const char* FigureName(PortFigureKind figure) {
  switch (figure) {
    case PortFigureKind::Amount:
      return "amount";
    case PortFigureKind::Percent:
      return "percent";
    case PortFigureKind::SecondAmount:
      return "second_amount";
  }
  return "amount";
}

// These strings are the values of "change" in the JSON answer, so renaming one changes the output
// format for whoever reads it.
const char* ChangeName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::StarDockMoved:
      return "star_dock_moved";
    case ChangeKind::Explored:
      return "explored";
    case ChangeKind::NoLongerExplored:
      return "no_longer_explored";
    case ChangeKind::WarpAdded:
      return "warp_added";
    case ChangeKind::WarpRemoved:
      return "warp_removed";
    case ChangeKind::PortClass:
      return "port_class";
    case ChangeKind::PortAdded:
      return "port_added";
    case ChangeKind::PortRemoved:
      return "port_removed";
    case ChangeKind::PortFigure:
      return "port_figure";
    case ChangeKind::Marks:
      return "marks";
    case ChangeKind::NoteAdded:
      return "note_added";
    case ChangeKind::NoteChanged:
      return "note_changed";
    case ChangeKind::NoteRemoved:
      return "note_removed";
  }
  return "";
}

// The caller picks both the key and the side: "text" for a note that exists on one side only,
// "from" and "to" for a changed one.
void JsonNote(JsonOutput& json, std::string_view key, const Universe& universe, int sector) {
  JsonKey(json, key);
  JsonString(json, NoteOfSector(universe, sector));
}

std::string ClassText(int code) {
  // NoPort is caught first, so PortClassName is not asked to name it.
  return code == NoPort ? std::string("no port") : std::string(PortClassName(code));
}

std::string MarksText(int flags) {
  std::string text;
  const auto add = [&text](const char* name) {
    if (!text.empty()) text += ',';
    text += name;
  };
  // Only these three bits have names here. Any other bit shows in the number alone, which is why
  // the number is always added: two sets of flags with equal names can still be told apart.
  if (flags & FlagSpaceLane) add("space_lane");
  if (flags & FlagStarDock) add("star_dock");
  if (flags & FlagFighters) add("fighters");
  if (text.empty()) text = "none";
  return text + " (flags " + std::to_string(flags) + ")";
}

}  // namespace

void WriteDiffJson(const DiffReport& report, std::ostream& out) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "same");
  // "same" is not stored anywhere; it is true exactly when the list of changes is empty.
  JsonBool(json, report.changes.empty());
  JsonKey(json, "changes");
  JsonBeginArray(json);
  for (const SectorChange& change : report.changes) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    JsonSectorOrNull(json, change.sector);
    JsonKey(json, "change");
    JsonString(json, ChangeName(change.kind));
    // The kind decides what before and after hold: dock sectors, port classes, a port figure or
    // raw flags. Each case must therefore pick the writer that fits, or a number would be given
    // the wrong meaning.
    switch (change.kind) {
      case ChangeKind::StarDockMoved:
        JsonKey(json, "from");
        JsonSectorOrNull(json, change.before);
        JsonKey(json, "to");
        JsonSectorOrNull(json, change.after);
        break;
      case ChangeKind::WarpAdded:
      case ChangeKind::WarpRemoved:
        JsonKey(json, "to");
        JsonNumber(json, change.to);
        JsonKey(json, "both_ways");
        JsonBool(json, change.bothWays);
        break;
      case ChangeKind::PortClass:
        JsonKey(json, "from");
        JsonPortClass(json, change.before);
        JsonKey(json, "to");
        JsonPortClass(json, change.after);
        break;
      case ChangeKind::PortFigure:
        JsonKey(json, "good");
        // The length 1 is needed because a view made from the pointer alone would run on to the
        // next zero byte, past this one letter. change.good must be a valid index into
        // GoodLetters.
        JsonString(json, std::string_view(&GoodLetters[change.good], 1));
        JsonKey(json, "figure");
        JsonString(json, FigureName(change.figure));
        JsonKey(json, "from");
        JsonNumber(json, change.before);
        JsonKey(json, "to");
        JsonNumber(json, change.after);
        break;
      case ChangeKind::Marks:
        JsonKey(json, "from");
        JsonMarks(json, change.before);
        JsonKey(json, "to");
        JsonMarks(json, change.after);
        // The raw numbers go out beside the marks, so a changed bit without a name is still
        // visible.
        JsonKey(json, "flags_from");
        JsonNumber(json, change.before);
        JsonKey(json, "flags_to");
        JsonNumber(json, change.after);
        break;
      // An added note is found only in the later universe and a removed one only in the earlier,
      // so the side has to match the kind.
      case ChangeKind::NoteAdded:
        JsonNote(json, "text", report.after, change.sector);
        break;
      case ChangeKind::NoteRemoved:
        JsonNote(json, "text", report.before, change.sector);
        break;
      case ChangeKind::NoteChanged:
        JsonNote(json, "from", report.before, change.sector);
        JsonNote(json, "to", report.after, change.sector);
        break;
      // Explored, NoLongerExplored, PortAdded and PortRemoved end up here: the sector and the name
      // of the change say it all. A new kind would land here too, without details.
      default:
        break;
    }
    JsonEnd(json);
  }
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteDiffText(const DiffReport& report, std::ostream& out) {
  for (const SectorChange& change : report.changes) {
    // A moved dock belongs to no single sector line, so it is written before the "sector N: "
    // prefix goes out, and the loop moves on.
    if (change.kind == ChangeKind::StarDockMoved) {
      out << "Star Dock moved: " << DockText(change.before) << " -> " << DockText(change.after)
          << '\n';
      continue;
    }
    const int s = change.sector;
    out << "sector " << s << ": ";
    switch (change.kind) {
      case ChangeKind::Explored:
        out << "newly explored";
        break;
      case ChangeKind::NoLongerExplored:
        out << "no longer explored";
        break;
      case ChangeKind::WarpAdded:
      case ChangeKind::WarpRemoved:
        // For sector 5 and target 9 this gives "warp 5 <-> 9 added" when bothWays is set, and
        // "warp 5 -> 9 added" when it is not.
        out << "warp " << s << (change.bothWays ? " <-> " : " -> ") << change.to
            << (change.kind == ChangeKind::WarpAdded ? " added" : " removed");
        break;
      case ChangeKind::PortClass:
        out << "port class " << ClassText(change.before) << " -> " << ClassText(change.after);
        break;
      case ChangeKind::PortAdded:
        out << "port figures added";
        break;
      case ChangeKind::PortRemoved:
        out << "port figures removed";
        break;
      case ChangeKind::PortFigure:
        out << "port " << GoodLetters[change.good] << ' ' << FigureName(change.figure) << ' '
            << change.before << " -> " << change.after;
        break;
      case ChangeKind::Marks:
        out << "marks " << MarksText(change.before) << " -> " << MarksText(change.after);
        break;
      case ChangeKind::NoteAdded:
        // A note may contain line breaks; Printable escapes them, which keeps the rule of one line
        // per change.
        out << "note added: " << Printable(NoteOfSector(report.after, s));
        break;
      case ChangeKind::NoteRemoved:
        out << "note removed: " << Printable(NoteOfSector(report.before, s));
        break;
      case ChangeKind::NoteChanged:
        out << "note changed: " << Printable(NoteOfSector(report.before, s)) << " -> "
            << Printable(NoteOfSector(report.after, s));
        break;
      // Never reached, as the test at the top of the loop has dealt with this kind; the case keeps
      // the switch complete.
      case ChangeKind::StarDockMoved:
        break;
    }
    out << '\n';
  }
}

}  // namespace halcyra
