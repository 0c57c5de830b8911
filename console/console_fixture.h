// Test fixtures: a console that reads scripted answers and keeps what is
// written, the exit code of a program end, and the bytes of a file.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "console/console.h"

namespace halcyra::testing {

// A console whose input is the typed answers and whose output is kept.
struct ScriptedConsole {
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};

  explicit ScriptedConsole(const std::string& typed = "") : in(typed) {}
  std::string Output() const { return out.str(); }
};

// What ExitCodeOf returns for an action that does not end the program.
inline constexpr int NoProgramEnd = -1;

// Runs action and returns the exit code with which it ends the program, or
// NoProgramEnd when it returns.
inline int ExitCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return NoProgramEnd;
}

// Returns the whole content of the file at path; throws when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace halcyra::testing
