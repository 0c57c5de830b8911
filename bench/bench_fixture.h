// Shared pieces of the benchmarks: the generated universes (the menu's and
// the larger ones halcyra-chart --sectors reads), a console whose output goes
// nowhere, and scripted answers.
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "console/console.h"
#include "universe/database_reader.h"
#include "universe/reader_notes.h"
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

// Reader notes that keep nothing.
class DroppedNotes : public ReaderNotes {
 public:
  void Report(std::string_view) override {}
  void Warning(std::string_view) override {}
};

// The generated realistic universe of that many sectors: "realistic" for
// 1000, else "realistic-N".
inline std::string LargeName(int sectors) {
  return sectors == MaxSector ? "realistic" : "realistic-" + std::to_string(sectors);
}

// The bytes of the generated realistic universe of that many sectors, read
// once per benchmark program.
inline const std::string& LargeBytes(int sectors) {
  static std::map<int, std::string> bytes;
  std::string& slot = bytes[sectors];
  if (slot.empty()) {
    std::ifstream file(UniversePath(LargeName(sectors).c_str()), std::ios::binary);
    slot.assign(std::istreambuf_iterator<char>(file), {});
  }
  return slot;
}

// The generated realistic universe of that many sectors, read as
// halcyra-chart --sectors reads it, once per benchmark program.
inline const Universe& LargeUniverse(int sectors) {
  static std::map<int, std::unique_ptr<Universe>> universes;
  std::unique_ptr<Universe>& slot = universes[sectors];
  if (!slot) {
    slot = std::make_unique<Universe>();
    SizeUniverse(*slot, sectors);
    DroppedNotes notes;
    ReadDatabase(notes, *slot, LargeBytes(sectors));
  }
  return *slot;
}

}  // namespace halcyra::bench
