// Test support: console sessions kept as data, run in-process in a fresh
// working directory. Used by the session test and the end-of-input tests.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "console/console_fixture.h"

namespace halcyra {

struct SessionOutcome {
  int exitCode;
  std::string output;
  std::string errors;
  std::map<std::string, std::string> filesAfter;  // for each file of the case's after/
};

// Every case folder <source>/<subsystem>/sessions/<case>, sorted.
std::vector<std::filesystem::path> AllSessionCases();

// A test name for the case: subsystem and case name.
std::string SessionCaseName(const std::filesystem::path& caseDir);

using testing::ReadFileBytes;

int ExpectedExitCode(const std::filesystem::path& caseDir);

// Runs the program in the current working directory with the arguments and
// the typed input; filesAfter stays empty.
SessionOutcome RunTyped(const std::vector<std::string>& arguments, const std::string& typed);

// Runs the program on the case's files and arguments with input as the
// typed input.
SessionOutcome RunSessionCase(const std::filesystem::path& caseDir, const std::string& input);

// Runs the program on the case's files and arguments with the given console
// streams; returns the exit code and, when filesAfter is given, fills it as
// SessionOutcome::filesAfter.
int RunSessionCase(const std::filesystem::path& caseDir, std::istream& in, std::ostream& out,
                   std::ostream& err, std::map<std::string, std::string>* filesAfter = nullptr);

}  // namespace halcyra
