/*
 * Turns a command's definition into a CLI11 subcommand and checks the numbers and names typed for
 * it. AddChartCommand adds the shared arguments, then calls the definition's define, which adds
 * the command's own and registers its answer. Registering only attaches a callback, so ChartRun
 * receives an answer once the chosen command has parsed. The number checks all read through
 * ParseDigits and hand CLI11 a fault text, or an empty one to accept. ChartRun is held by
 * reference, so it must outlive the parsing.
 */
#include "chart/chart_command.h"

#include <utility>

namespace halcyra {

namespace {

// This fits a 32-bit int as well as a long long, which matters because CountCheck guards options
// of both types, such as minDepth and minSize.
constexpr long long MaxCount = 1000000000;

// Reads decimal digits only (no sign, no blanks, no other base) up to
// limit; returns false beyond it.
bool ParseDigits(std::string_view text, long long limit, long long& value) {
  if (text.empty()) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Testing after every digit keeps value from overflowing however long the text is, since it is
    // at most limit before each multiplication. With a limit of 1000, "1001" fails at its last
    // digit, while "0007" gives 7. After a failure value may hold a partial number.
    if (value > limit) return false;
  }
  return true;
}

}  // namespace

std::string SectorCountFault(std::string_view text) {
  return "'" + std::string(text) + "' is not a number of sectors (" +
         std::to_string(FewestChartSectors) + " to " + std::to_string(MostChartSectors) + ")";
}

bool ParseSectorCount(std::string_view text, int& sectors) {
  long long value = 0;
  // ParseDigits refuses what is above the most; the second test refuses what is below the fewest,
  // 0 included. sectors keeps its old value on failure.
  if (!ParseDigits(text, MostChartSectors, value) || value < FewestChartSectors) return false;
  sectors = static_cast<int>(value);
  return true;
}

CLI::App* AddChartCommand(CLI::App& app, ChartRun& run, const ChartCommand& definition) {
  CLI::App* command =
      app.add_subcommand(std::string(definition.name), std::string(definition.summary));
  // DATABASE has to be added before define adds the command's own arguments, because CLI11 fills
  // positional arguments in the order they were added.
  if (!definition.readsOwnFiles) {
    command->add_option("DATABASE", run.databaseName, "the database file to read")->required();
  }
  if (definition.json) {
    command->add_flag("--json", run.json, "write the answer as one JSON document");
  }
  // The size the run chooses from it is the limit of the sector arguments:
  // the program parses the command line again with it (RunChart).
  command
      ->add_option("--sectors", run.sectorsOption,
                   "sectors in the universe, " + std::to_string(FewestChartSectors) + " to " +
                       std::to_string(MostChartSectors) + " (default " +
                       std::string(SectorsVariable) +
                       ", else the highest sector the database names)")
      ->transform(CLI::Validator(
          [](std::string& text) {
            int sectors = 0;
            if (!ParseSectorCount(text, sectors)) return SectorCountFault(text);
            text = std::to_string(sectors);
            return std::string();
          },
          "N", "number of sectors"))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("N");
  definition.define(command, run);
  return command;
}

void SetChartFilesAnswer(CLI::App& command, ChartRun& run, ChartFilesAnswer answer) {
  // The callback copies answer instead of moving it out, so it can set the answer again if the
  // command line is parsed a second time.
  command.callback([&run, answer = std::move(answer)] { run.filesAnswer = answer; });
}

void SetChartAnswer(CLI::App& command, ChartRun& run, ChartAnswer answer) {
  command.callback([&run, answer = std::move(answer)] { run.answer = answer; });
}

bool ParseSectorNumber(std::string_view text, int limit, SectorNumber& sector) {
  long long value = 0;
  if (!ParseDigits(text, limit, value) || value < 1) return false;
  sector = static_cast<SectorNumber>(value);
  return true;
}

std::string SectorNumberFault(std::string_view text, int limit) {
  return "'" + std::string(text) + "' is not a sector number (1 to " + std::to_string(limit) + ")";
}

// The checks leave the plain decimal digits behind, since the command
// line library would read "010" as an octal number.
CLI::Validator SectorNumberCheck(const int& limit) {
  // The lambda refers to the caller's int, not to a copy: "1001" is refused while it holds 1000
  // and accepted once it holds 2000.
  return CLI::Validator(
      [&limit](std::string& text) {
        SectorNumber sector = 0;
        if (!ParseSectorNumber(text, limit, sector)) return SectorNumberFault(text, limit);
        text = std::to_string(sector);
        return std::string();
      },
      "SECTOR", "sector number");
}

CLI::Validator CountCheck() {
  return CLI::Validator(
      [](std::string& text) {
        long long value = 0;
        if (!ParseDigits(text, MaxCount, value)) {
          return "'" + text + "' is not a count (0 to " + std::to_string(MaxCount) + ")";
        }
        text = std::to_string(value);
        return std::string();
      },
      "N", "count");
}

CLI::Validator FileNameCheck(const std::string& typeName) {
  return CLI::Validator(
      [](std::string& name) {
        // Only the text is checked, not the file system, so a name that cannot be written shows up
        // later, when the file is written.
        return name.empty() ? std::string("the file name is empty") : std::string();
      },
      typeName, "file name");
}

std::string NotWrittenReason(const FileResult& result, std::string_view kind, std::string_view what,
                             const std::string& name) {
  std::string reason = FileFailureText(result, kind, name);
  // These two cases return the bare text. For a read-only file with what as "map", the result is
  // "the map was not written: ", the reason, then the --force hint.
  if (result.ok() || result.failed == FileStep::Appeared) return reason;
  if (result.failed == FileStep::ReadOnly) reason += " (--force replaces it)";
  return "the " + std::string(what) + " was not written: " + reason;
}

}  // namespace halcyra
