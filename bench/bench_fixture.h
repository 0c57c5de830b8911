// Shared pieces of the benchmarks: the generated universes, a console whose
// output goes nowhere, and scripted answers.
#pragma once

#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "console/console.h"
#include "universe/database_reader.h"
#include "universe/universe.h"

namespace halcyra::bench {

// A stream buffer that takes every character and keeps none.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

inline std::string UniversePath(const char* profile) {
  return std::string(HALCYRA_BENCH_UNIVERSES) + "/" + profile + ".txt";
}

// A console reading the scripted answers and writing nowhere.
struct NullConsole {
  NullBuffer sink;
  std::ostream out{&sink};
  std::istringstream in;
  Console console{in, out};
  // Starts the answers afresh.
  void Script(const std::string& answers) {
    in.clear();
    in.str(answers);
    console.inputEnded = false;
  }
};

// Loads a generated universe once per benchmark program.
inline const Universe& LoadedUniverse(const char* profile) {
  static std::unique_ptr<Universe> realistic;
  static std::unique_ptr<Universe> dense;
  std::unique_ptr<Universe>& slot = std::string(profile) == "dense" ? dense : realistic;
  if (!slot) {
    slot = std::make_unique<Universe>();
    ClearUniverse(*slot);
    NullConsole null;
    std::string name = UniversePath(profile);
    LoadDatabase(null.console, *slot, name);
  }
  return *slot;
}

}  // namespace halcyra::bench
