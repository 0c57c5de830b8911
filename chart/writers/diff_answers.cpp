/*
 * Turns a list of sector changes into a JSON document or into lines of text. Both writers walk the
 * changes in the order given and switch on the kind, which decides the words or members that
 * follow. What before, after, to, good and figure mean depends on that kind, so a writer reads a
 * field only under the kinds that fill it. A note change carries no text: the note is looked up by
 * sector in the report's before or after universe, and since the report holds references, both
 * must outlive the call. JSON is gathered in a buffer and sent at the end, while text goes
 * straight to the stream.
 */
#include "chart/writers/diff_answers.h"

#include <string_view>

#include "chart/writers/chart_json.h"
#include "chart/writers/writer_tools.h"
#include "universe/port_classes.h"
#include "universe/sector_knowledge.h"

namespace halcyra {

namespace {

// Shared by both answers, so a changed word here shows up in the JSON values as well as in the
// text lines. The return after the switch catches a value outside the listed kinds.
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

// The caller picks the universe, because a note that was added or removed exists on one side only.
void JsonNote(JsonOutput& json, std::string_view key, const Universe& universe, int sector) {
  JsonKey(json, key);
  JsonString(json, NoteOfSector(universe, sector));
}

std::string ClassText(int code) {
  return code == NoPort ? std::string("no port") : std::string(PortClassName(code));
}

// Joins the names with commas and adds the raw number, so a bit without a name here still shows.
// With the space lane and fighters bits set, the text starts "space_lane,fighters (flags "; two
// values that differ only in an unnamed bit both read "none" but have different numbers.
std::string MarksText(int flags) {
  std::string text;
  const auto add = [&text](const char* name) {
    if (!text.empty()) text += ',';
    text += name;
  };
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
  JsonBool(json, report.changes.empty());
  JsonKey(json, "changes");
  JsonBeginArray(json);
  for (const SectorChange& change : report.changes) {
    JsonBeginObject(json, JsonLayout::Line);
    JsonKey(json, "sector");
    // This member stands on every change, also on a Star Dock move, for which the text answer
    // names no sector in front.
    JsonSectorOrNull(json, change.sector);
    JsonKey(json, "change");
    JsonString(json, ChangeName(change.kind));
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
        // A single letter has no terminator after it, so the view is given its length of 1. The
        // good must be a valid index into GoodLetters.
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
        // The names in from and to cover only known marks; the raw flags let a reader see a change
        // in any other bit.
        JsonKey(json, "flags_from");
        JsonNumber(json, change.before);
        JsonKey(json, "flags_to");
        JsonNumber(json, change.after);
        break;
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
      // Explored, no longer explored, port added and port removed end up here: sector and change
      // already say everything about them.
      default:
        break;
    }
    JsonEnd(json);
  }
  // Each JsonEnd closes the innermost open level, so these two close the changes array and then
  // the document.
  JsonEnd(json);
  JsonEnd(json);
  WriteJson(out, json);
}

void WriteDiffText(const DiffReport& report, std::ostream& out) {
  for (const SectorChange& change : report.changes) {
    // Handled before the "sector" prefix is written, because before and after hold the dock's two
    // places and the line belongs to no single sector.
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
        // For sector 5, to 9, both ways and added, the line reads "sector 5: warp 5 <-> 9 added";
        // a one-way warp gets "->".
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
        // The text answer passes notes through Printable, whereas the JSON hands the stored note
        // to JsonString.
        out << "note added: " << Printable(NoteOfSector(report.after, s));
        break;
      case ChangeKind::NoteRemoved:
        out << "note removed: " << Printable(NoteOfSector(report.before, s));
        break;
      case ChangeKind::NoteChanged:
        out << "note changed: " << Printable(NoteOfSector(report.before, s)) << " -> "
            << Printable(NoteOfSector(report.after, s));
        break;
      // Never reached, since the loop has already continued for this kind; it is listed so that
      // the switch names every kind without a default.
      case ChangeKind::StarDockMoved:
        break;
    }
    out << '\n';
  }
}

}  // namespace halcyra
