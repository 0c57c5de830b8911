// Draws one map of a database to standard output, for the pictures in the
// README and for measuring how long a map takes, until the companion
// program carries the map command:
//
//   draw_sample_map DATABASE [--around SECTOR] [--depth N] [--format svg|dot]
//                   [--mark LIST]
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "maps/draw_map.h"
#include "universe/database_file.h"
#include "universe/database_reader.h"

namespace {

// Returns 2 so that main can report and leave in one statement; failures after the command line
// has been read return 1 instead.
int Usage(const std::string& message) {
  std::cerr << "draw_sample_map: " << message << "\n"
            << "usage: draw_sample_map DATABASE [--around SECTOR] [--depth N] "
               "[--format svg|dot] [--mark LIST]\n";
  return 2;
}

// The bounds make the cast to int exact. Values such as 0 or -1 still pass and are left for
// DrawMap to refuse. On failure value is untouched.
bool ParseNumber(const std::string& text, int& value) {
  long long number = 0;
  if (!halcyra::ParseWholeNumber(text, number) || number < -1000000 || number > 1000000) {
    return false;
  }
  value = static_cast<int>(number);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace halcyra;
  if (argc < 2) return Usage("no database named");
  MapOptions options;
  std::string error;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    // Tested before the option's name, so an unknown option at the very end is reported as lacking
    // a value.
    if (i + 1 >= argc) return Usage(option + " needs a value");
    const std::string value = argv[++i];
    int number = 0;
    // Parsing is part of the condition, so "--around x" falls through to the last branch and is
    // reported as a bad option.
    if (option == "--around" && ParseNumber(value, number)) {
      options.around = number;
    } else if (option == "--depth" && ParseNumber(value, number)) {
      options.depth = number;
    } else if (option == "--format") {
      if (!ParseMapFormat(value, options.format, error)) return Usage(error);
    } else if (option == "--mark") {
      if (!ParseMapMarks(value, options.marks, error)) return Usage(error);
    } else {
      return Usage("bad option: " + option);
    }
  }

  std::string bytes;
  if (ReadDatabaseFile(argv[1], bytes) != DatabaseFileStatus::Read) {
    std::cerr << "draw_sample_map: cannot read " << argv[1] << "\n";
    return 1;
  }
  auto universe = std::make_unique<Universe>();
  ClearUniverse(*universe);
  // The reader gets an empty input and its messages are collected apart, because standard output
  // must carry nothing but the map.
  std::istringstream in;
  std::ostringstream messages;
  Console console{in, messages};
  try {
    ReadDatabase(console, *universe, bytes);
  } catch (const ProgramEnd& end) {
    std::cerr << "draw_sample_map: " << argv[1] << " is not a database\n";
    return 1;
  }

  const MapResult map = DrawMap(*universe, options);
  if (!map.ok) {
    std::cerr << "draw_sample_map: " << map.error << "\n";
    return 1;
  }
  std::cout << map.bytes;
  // Flushing before the test brings out a failed write, such as on a full disk, while the exit
  // code can still tell of it.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "draw_sample_map: write error on standard output\n";
    return 1;
  }
  return 0;
}
