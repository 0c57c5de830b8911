// What every command of halcyra-chart shares: its registration with the
// command line (the DATABASE argument, --json, --help), the exit codes, and
// the checks of the numbers a player types.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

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

// One run of the program: the options shared by every command and the
// answer of the command that was chosen.
struct ChartRun {
  std::string databaseName;
  bool json = false;
  int sectorCount = MaxSector;                // the size the sector arguments are checked against
  int sectorsOption = 0;                      // what --sectors gave, 0 when it was not given
  ChartAnswer answer;                         // set once the chosen command has parsed
  std::map<std::string, std::string> usages;  // command name -> its usage line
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

// Adds command `name` to app with the DATABASE argument, --json and
// --sectors (and the --help every command has), and records its usage line ("course DATABASE
// FROM TO [--avoid LIST]", without the program name). Returns the command,
// for its own arguments and options.
CLI::App* AddChartCommand(CLI::App& app, ChartRun& run, const std::string& name,
                          const std::string& description, const std::string& usage);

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

}  // namespace halcyra
