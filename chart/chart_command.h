// What every command of halcyra-chart shares: its definition (ChartCommand),
// its registration with the command line (the DATABASE argument, --json,
// --help), the exit codes, and the checks of the numbers a player types.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/replaced_file.h"
#include "universe/universe.h"

namespace halcyra {

inline constexpr int ChartExitAnswered = 0;  // the question was answered
inline constexpr int ChartExitNothing = 1;   // nothing to show: no course, port or pair
inline constexpr int ChartExitError = 2;     // a usage error or a database that cannot be read

// What a command answers from: the loaded universe, the output form, the
// stream of the answer and the stream of the reason it fails.
struct ChartQuestion {
  const Universe& universe;
  bool json;
  std::ostream& out;
  std::ostream& err;
};

// Answers the question of one command; returns ChartExitAnswered or
// ChartExitNothing, or ChartExitError with one line on err.
using ChartAnswer = std::function<int(const ChartQuestion&)>;

// What a command that reads its own files (merge, diff, import) answers
// from: the run's size, the output form and the two streams.
struct ChartFilesQuestion {
  int sectorCount;
  bool sectorsGiven;
  bool json;
  std::ostream& out;
  std::ostream& err;
};

// Answers such a command; returns its exit code, with one line on err for
// ChartExitError.
using ChartFilesAnswer = std::function<int(const ChartFilesQuestion&)>;

// One run of the program: the options shared by every command and the
// answer of the command that was chosen.
struct ChartRun {
  std::string databaseName;
  bool json = false;
  int sectorCount = MaxSector;   // the size the sector arguments are checked against
  int sectorsOption = 0;         // what --sectors gave, 0 when it was not given
  ChartAnswer answer;            // set once the chosen command has parsed
  ChartFilesAnswer filesAnswer;  // instead, for a command that reads its own files
};

// How a query parameter of a command's web endpoint becomes part of its
// command line.
enum class ParameterUse {
  Argument,   // the value is the next argument
  Arguments,  // the value is a comma-separated list of arguments
  Option,     // --OPTION=value
  Flag,       // 1 (or empty) gives --OPTION, 0 nothing
};

struct QueryParameter {
  std::string_view name;  // in the query: "from", "best_order"
  ParameterUse use;
  std::string_view option;  // the command's option, for Option and Flag: "--avoid"
};

// The web map's endpoint of a command, which answers the command's --json
// answer to the command line its query makes.
struct WebEndpoint {
  // "/api/course", or "/api/sector/" taking the rest of the path as
  // arguments; empty for a command the web map does not ask.
  std::string_view path;
  std::vector<QueryParameter> parameters;  // arguments in the command's order
  // Whether its answers are kept for each version of the universe: the
  // analyses of the whole universe, which take no sector from the query.
  bool kept = false;
};

// One command of halcyra-chart, defined once: the help and the list of
// commands, the usage line of a usage error, the web map's endpoint and the
// check of the manual's synopsis are all made from its definition.
struct ChartCommand {
  std::string_view name;     // "course"
  std::string_view summary;  // its description in the help
  // Its usage line, without the program name: "course DATABASE FROM TO
  // [--avoid LIST] [--json]".
  std::string_view usage;
  // Adds the command's own arguments and options, each with its help, to
  // command, and has run.answer set (SetChartAnswer) once it has parsed: the
  // answer computes the command's figures and hands them to its writers.
  void (*define)(CLI::App* command, ChartRun& run);
  WebEndpoint web{};  // none unless its path is set
  bool json = true;   // takes --json (a map is a picture, never JSON)
  // Names and reads its own files (merge, diff, import): no DATABASE
  // argument, and its answer is set with SetChartFilesAnswer.
  bool readsOwnFiles = false;
};

// The fewest and the most sectors --sectors accepts.
inline constexpr int FewestChartSectors = MaxSector;
inline constexpr int MostChartSectors = LargestSectorCount;

// The environment variable that gives the size when --sectors does not.
inline constexpr const char* SectorsVariable = "HALCYRA_SECTORS";

// Reads a number of sectors FewestChartSectors..MostChartSectors written in
// decimal digits. Returns false for anything else.
bool ParseSectorCount(std::string_view text, int& sectors);

// Returns the one-line reason that text is not a number of sectors.
std::string SectorCountFault(std::string_view text);

// Adds command to app as it is defined: its name and summary, the DATABASE
// argument unless it reads its own files, --json unless it takes none, --sectors (and the --help
// every command has), then its own arguments and options. Returns the command added.
CLI::App* AddChartCommand(CLI::App& app, ChartRun& run, const ChartCommand& command);

// Sets run.filesAnswer to answer once command has parsed.
void SetChartFilesAnswer(CLI::App& command, ChartRun& run, ChartFilesAnswer answer);

// Sets run.answer to answer once command has parsed.
void SetChartAnswer(CLI::App& command, ChartRun& run, ChartAnswer answer);

// Writes figures to question.out with writeJson under --json, with
// writeText otherwise.
template <typename Figures>
void PresentFigures(const ChartQuestion& question, const Figures& figures,
                    void (*writeJson)(const Figures&, std::ostream&),
                    void (*writeText)(const Figures&, std::ostream&)) {
  (question.json ? writeJson : writeText)(figures, question.out);
}

// Reads a sector number 1..limit written in decimal digits. Returns false
// for anything else.
bool ParseSectorNumber(std::string_view text, int limit, SectorNumber& sector);

// Returns the one-line reason that text is not a sector number 1..limit.
std::string SectorNumberFault(std::string_view text, int limit);

// Checks an argument or option that is a sector number 1..limit, for a clear
// reason when it is not one. limit is read at each check, so it is the run's
// sectorCount, set before the command line is parsed; it must outlive the
// parse.
CLI::Validator SectorNumberCheck(const int& limit);

// Checks an option that is a count: decimal digits, 0 to 1000000000.
CLI::Validator CountCheck();

// Checks an option that names a file to write (typeName, "FILE" or "OUT"
// in the help): any name but an empty one.
CLI::Validator FileNameCheck(const std::string& typeName);

// Returns the one-line reason why the file of kind ("map", "database")
// called name was not written, or an empty text when it was: a file that
// appeared meanwhile says by itself that nothing was saved; every other
// reason follows "the WHAT was not written: ", a read-only file adding
// that --force replaces it.
std::string NotWrittenReason(const FileResult& result, std::string_view kind, std::string_view what,
                             const std::string& name);

}  // namespace halcyra
