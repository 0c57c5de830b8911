/*
 * Runs the whole program inside the test process, on string streams or on streams the caller
 * supplies. A stored case is first laid out in a scratch directory that becomes the working
 * directory, so relative file names in its arguments and input lead there. The working directory
 * belongs to the whole process, so two cases must not run at once in one process.
 */
#include "shell/session_case.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "shell/program.h"

namespace halcyra {

namespace fs = std::filesystem;

namespace {

// Matched against top-level names only; universe.txt is not listed, so it is copied for the
// program to open.
const std::vector<std::string> CaseControlFiles = {"input", "expected", "exit", "args", "after"};

std::vector<std::string> ReadArguments(const fs::path& caseDir) {
  std::vector<std::string> arguments;
  if (fs::exists(caseDir / "args")) {
    std::istringstream lines(ReadFileBytes(caseDir / "args"));
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  } else if (fs::exists(caseDir / "universe.txt")) {
    arguments.push_back("universe.txt");
  }
  return arguments;
}

// A fresh, empty working directory, removed when the run is over.
struct ScratchDirectory {
  fs::path path;
  fs::path previous;
  explicit ScratchDirectory(const std::string& name) {
    // One per process as well: ctest runs tests of the same case at once.
    path =
        fs::temp_directory_path() / ("halcyra-session-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(path);
    fs::create_directories(path);
    previous = fs::current_path();
    fs::current_path(path);
  }
  ~ScratchDirectory() {
    // Leaves the directory before deleting it; the error code keeps a failed removal from throwing
    // out of the destructor.
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

std::vector<fs::path> AllSessionCases() {
  std::vector<fs::path> cases;
  for (const auto& subsystem : fs::directory_iterator(HALCYRA_SOURCE_DIR)) {
    const fs::path sessions = subsystem.path() / "sessions";
    if (!fs::is_directory(sessions)) continue;
    for (const auto& entry : fs::directory_iterator(sessions)) {
      if (entry.is_directory()) cases.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order.
  std::sort(cases.begin(), cases.end());
  return cases;
}

// For example, traffic/sessions/no-ports gives traffic_no_ports, since test names take only
// letters, digits and underscores.
std::string SessionCaseName(const fs::path& caseDir) {
  std::string name =
      caseDir.parent_path().parent_path().filename().string() + "_" + caseDir.filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

int ExpectedExitCode(const fs::path& caseDir) {
  if (!fs::exists(caseDir / "exit")) return 0;
  // The number may be followed by a line end, which stoi ignores; a file without a number throws.
  return std::stoi(ReadFileBytes(caseDir / "exit"));
}

SessionOutcome RunTyped(const std::vector<std::string>& arguments, const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunProgram(arguments, in, out, err);
  return {exitCode, out.str(), err.str(), {}};
}

SessionOutcome RunSessionCase(const fs::path& caseDir, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  SessionOutcome outcome{0, {}, {}, {}};
  outcome.exitCode = RunSessionCase(caseDir, in, out, err, &outcome.filesAfter);
  outcome.output = out.str();
  outcome.errors = err.str();
  return outcome;
}

int RunSessionCase(const fs::path& caseDir, std::istream& in, std::ostream& out, std::ostream& err,
                   std::map<std::string, std::string>* filesAfter) {
  // Resolved before the working directory changes, or a relative case path would lead nowhere.
  const fs::path absoluteCase = fs::absolute(caseDir);
  ScratchDirectory scratch(SessionCaseName(caseDir));
  for (const auto& entry : fs::directory_iterator(absoluteCase)) {
    const std::string name = entry.path().filename().string();
    if (std::find(CaseControlFiles.begin(), CaseControlFiles.end(), name) !=
        CaseControlFiles.end()) {
      continue;
    }
    fs::copy(entry.path(), scratch.path / name, fs::copy_options::recursive);
  }
  const std::vector<std::string> arguments = ReadArguments(absoluteCase);
  const int exitCode = RunProgram(arguments, in, out, err);
  const fs::path after = absoluteCase / "after";
  // Only names in after/ are looked up, so additional files the run leaves go unnoticed. The bytes
  // are read here because scratch is deleted on return.
  if (filesAfter && fs::is_directory(after)) {
    for (const auto& entry : fs::directory_iterator(after)) {
      const std::string name = entry.path().filename().string();
      const fs::path produced = scratch.path / name;
      (*filesAfter)[name] = fs::exists(produced) ? ReadFileBytes(produced) : "<missing>";
    }
  }
  return exitCode;
}

}  // namespace halcyra
