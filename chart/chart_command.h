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
  int sectorCount = MaxSector;   // --sectors, HALCYRA_SECTORS, or MaxSector
  bool sectorsGiven = false;     // by the option or the environment
  std::string sectorsText;       // what --sectors said, read already by ReadSectorCount
  ChartAnswer answer;            // set once the chosen command has parsed
  ChartFilesAnswer filesAnswer;  // instead, for a command that reads its own files
  std::map<std::string, std::string> usages;  // command name -> its usage line
};

// The fewest and the most sectors --sectors accepts.
inline constexpr int FewestChartSectors = MaxSector;
inline constexpr int MostChartSectors = LargestSectorCount;

// The environment variable that gives the size when --sectors does not.
inline constexpr const char* SectorsVariable = "HALCYRA_SECTORS";

// Reads the universe's size for a run from arguments (--sectors N or
// --sectors=N, the last one given), else from the HALCYRA_SECTORS value
// environment (null when unset), else fallback. Returns an empty text with
// sectors and given set, or the one-line reason the size is no good.
std::string ReadSectorCount(std::span<const std::string> arguments, const char* environment,
                            int fallback, int& sectors, bool& given);

// Adds command `name` to app with the DATABASE argument, --json and
// --sectors (and the --help every command has), and records its usage line ("course DATABASE
// FROM TO [--avoid LIST]", without the program name). Returns the command,
// for its own arguments and options.
CLI::App* AddChartCommand(CLI::App& app, ChartRun& run, const std::string& name,
                          const std::string& description, const std::string& usage);

// Adds command `name` as AddChartCommand does, but without the DATABASE
// argument: the command names and reads its own files. --json is added when
// json is true.
CLI::App* AddChartFilesCommand(CLI::App& app, ChartRun& run, const std::string& name,
                               const std::string& description, const std::string& usage,
                               bool json = true);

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
// sectorCount, read before the command line is parsed; it must outlive the
// parse.
CLI::Validator SectorNumberCheck(const int& limit);

// Checks an option that is a count: decimal digits, 0 to 1000000000.
CLI::Validator CountCheck();

}  // namespace halcyra
