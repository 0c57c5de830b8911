#include "chart/chart_database.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "console/console.h"
#include "universe/database_file.h"
#include "universe/database_reader.h"

namespace halcyra {

namespace {

// The lines a clean read writes; every other line tells of damage.
bool IsReadReport(std::string_view line) {
  return line.starts_with("Space Dock location ") || line == "Space Dock location unknown" ||
         line.starts_with("Info for ") || line.starts_with("Finished reading ");
}

void PassOnWarnings(const std::string& name, const std::string& messages, std::ostream& err) {
  std::istringstream lines(messages);
  std::string line;
  while (std::getline(lines, line)) {
    if (!IsReadReport(line)) err << "halcyra-chart: " << name << ": " << line << '\n';
  }
}

std::string NotOpenedReason(const std::string& name) {
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  if (status.type() == std::filesystem::file_type::not_found) return "no such file";
  if (status.type() == std::filesystem::file_type::directory) return "is a directory";
  return "cannot be opened";
}

std::string FileReason(const std::string& name, DatabaseFileStatus status) {
  switch (status) {
    case DatabaseFileStatus::Read:
      return {};
    case DatabaseFileStatus::NotOpened:
      return NotOpenedReason(name);
    case DatabaseFileStatus::ReadFailed:
      return std::string("read error: ") + std::strerror(errno);
    case DatabaseFileStatus::TooLarge:
      return "too large for a database (over " + std::to_string(MaxDatabaseBytes >> 20) + " MiB)";
  }
  return "cannot be read";
}

}  // namespace

std::string LoadChartDatabase(const std::string& name, Universe& universe, std::ostream& err) {
  std::string bytes;
  const std::string reason = FileReason(name, ReadDatabaseFile(name, bytes));
  if (!reason.empty()) return name + ": " + reason;

  ClearUniverse(universe);
  std::istringstream noAnswers;
  std::ostringstream messages;
  Console console{noAnswers, messages};
  try {
    ReadDatabase(console, universe, bytes);
  } catch (const ProgramEnd& end) {
    // The reader ends the program on a file without the header line, and
    // stops at a field that is not a number.
    if (end.exitCode == ExitOrderly) return name + ": not a database (no header line)";
    PassOnWarnings(name, messages.str(), err);
    return name + ": damaged: " + end.message;
  }
  PassOnWarnings(name, messages.str(), err);
  return {};
}

}  // namespace halcyra
