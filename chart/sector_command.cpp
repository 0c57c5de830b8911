// sector DATABASE SECTOR...: what is known of each sector, its warps out
// and in, and its distances from and to the Star Dock.
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/chart_json.h"
#include "chart/course_search.h"
#include "chart/sector_knowledge.h"
#include "traffic/sector_description.h"
#include "universe/port_classes.h"

namespace halcyra {

namespace {

struct SectorOptions {
  std::vector<SectorNumber> sectors;
};

// The courses between the Star Dock and every sector, both ways.
struct DockCourses {
  bool known;
  CourseSearch fromDock;
  CourseSearch toDock;
};

void WriteLengthOrNull(JsonOutput& json, const DockCourses& dock, const CourseSearch& search,
                       int sector) {
  if (!dock.known || search.length[sector] == NoCourse) {
    JsonNull(json);
  } else {
    JsonNumber(json, search.length[sector]);
  }
}

std::string LengthText(const CourseSearch& search, int sector) {
  const int length = search.length[sector];
  if (length == NoCourse) return "no known course";
  return std::to_string(length) + (length == 1 ? " warp" : " warps");
}

void WriteList(std::ostream& out, const SectorList& list) {
  for (int i = 0; i < list.count; ++i) out << ' ' << list.sectors[i];
}

void WriteSectorJson(JsonOutput& json, const Universe& universe, const RecordIndex& index,
                     const DockCourses& dock, SectorNumber sector) {
  const SectorRecord& record = universe.sectors[sector];
  SectorList list;
  std::string_view note;
  JsonBeginObject(json);
  JsonKey(json, "sector");
  JsonNumber(json, sector);
  JsonKey(json, "seen");
  JsonBool(json, IsSectorSeen(universe, index, sector));
  JsonKey(json, "explored");
  JsonBool(json, record.warpCount != 0);
  JsonKey(json, "description");
  JsonString(json, TextOf(SectorDescription(universe, sector, "", -1)));
  JsonKey(json, "port_class");
  JsonPortClass(json, record.portClass);
  JsonKey(json, "trading");
  JsonTrading(json, PortOf(universe, index, sector));
  JsonKey(json, "marks");
  JsonMarks(json, record.flags);
  JsonKey(json, "note");
  if (NoteOf(universe, sector, note)) {
    JsonString(json, note);
  } else {
    JsonNull(json);
  }
  JsonKey(json, "warps_out");
  WarpsOut(universe, sector, list);
  JsonSectors(json, list.sectors, list.count);
  JsonKey(json, "warps_in");
  WarpsIn(universe, sector, list);
  JsonSectors(json, list.sectors, list.count);
  JsonKey(json, "to_star_dock");
  WriteLengthOrNull(json, dock, dock.toDock, sector);
  JsonKey(json, "from_star_dock");
  WriteLengthOrNull(json, dock, dock.fromDock, sector);
  JsonEnd(json);
}

void WriteSectorText(std::ostream& out, const Universe& universe, const RecordIndex& index,
                     const DockCourses& dock, SectorNumber sector) {
  out << TextOf(SectorDescription(universe, sector, "", -1)) << '\n';
  if (!IsSectorSeen(universe, index, sector)) {
    out << "  never seen: nothing is known of this sector\n";
    return;
  }
  SectorList list;
  out << "  warps out:";
  WarpsOut(universe, sector, list);
  if (universe.sectors[sector].warpCount == 0) out << " unknown (unexplored)";
  WriteList(out, list);
  out << "\n  warps in: ";
  WarpsIn(universe, sector, list);
  if (list.count == 0) out << " none known";
  WriteList(out, list);
  out << '\n';
  if (!dock.known) {
    out << "  Star Dock: not known\n";
    return;
  }
  out << "  to the Star Dock: " << LengthText(dock.toDock, sector)
      << "; from the Star Dock: " << LengthText(dock.fromDock, sector) << '\n';
}

int AnswerSector(const SectorOptions& options, const ChartQuestion& question) {
  const Universe& universe = question.universe;
  auto dock = std::make_unique<DockCourses>();
  dock->known = universe.spaceDock != 0;
  if (dock->known) {
    SearchCoursesFrom(universe, universe.spaceDock, nullptr, dock->fromDock);
    SearchCoursesTo(universe, universe.spaceDock, dock->toDock);
  }
  RecordIndex index;
  IndexRecords(universe, index);
  if (question.json) {
    JsonOutput json;
    JsonBeginObject(json);
    JsonKey(json, "star_dock");
    JsonSectorOrNull(json, universe.spaceDock);
    JsonKey(json, "sectors");
    JsonBeginArray(json);
    for (const SectorNumber sector : options.sectors) {
      WriteSectorJson(json, universe, index, *dock, sector);
    }
    JsonEnd(json);
    JsonEnd(json);
    WriteJson(question.out, json);
    return ChartExitAnswered;
  }
  for (std::size_t i = 0; i < options.sectors.size(); ++i) {
    if (i > 0) question.out << '\n';
    WriteSectorText(question.out, universe, index, *dock, options.sectors[i]);
  }
  return ChartExitAnswered;
}

}  // namespace

void AddSectorCommand(CLI::App& app, ChartRun& run) {
  auto options = std::make_shared<SectorOptions>();
  CLI::App* command =
      AddChartCommand(app, run, "sector",
                      "What is known of each sector: its description, warps out and in, and its "
                      "distances to and from the Star Dock.",
                      "sector DATABASE SECTOR... [--json]");
  command->add_option("SECTOR", options->sectors, "the sectors to describe")
      ->required()
      ->transform(SectorNumberCheck());
  SetChartAnswer(*command, run, [options](const ChartQuestion& question) {
    return AnswerSector(*options, question);
  });
}

}  // namespace halcyra
