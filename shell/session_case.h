// Test support: console sessions kept as data, run in-process in a fresh
// working directory. Used by the session test and the end-of-input tests.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

std::string ReadFileBytes(const std::filesystem::path& path);

int ExpectedExitCode(const std::filesystem::path& caseDir);

// Runs the program on the case's files and arguments with input as the
// typed input.
SessionOutcome RunSessionCase(const std::filesystem::path& caseDir, const std::string& input);

}  // namespace halcyra
