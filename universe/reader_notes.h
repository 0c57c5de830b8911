// What the database reader tells as it reads: its report of what each
// section gave, and its warnings about lines it refused or could not take
// whole. The dialogue writes both on the console; the companion passes the
// warnings on to standard error.
#pragma once

#include <string_view>

namespace halcyra {

struct Console;

// Told by ReadDatabase, in the order of the file; each text is one line,
// without its line end, worded as the menu has always written it.
class ReaderNotes {
 public:
  virtual ~ReaderNotes() = default;

  // What a section gave: "Space Dock location 5", "Info for 3 notes ",
  // "Info for 2 ports", "Finished reading 10 sectors, 2 ports.".
  virtual void Report(std::string_view line) = 0;

  // A line refused or not taken whole: a refused note, port, warp or
  // sector, a full table, a bad Space Dock sector, missing sector data.
  virtual void Warning(std::string_view line) = 0;

  // A warning (worded as Warning's are) about a sector number above limit,
  // the universe's last sector; told as any other warning unless a caller
  // wants to name the limit.
  virtual void BeyondLimit(std::string_view line, int limit) {
    static_cast<void>(limit);
    Warning(line);
  }
};

// The dialogue's notes: reports and warnings each written as a line on the
// console.
class ConsoleReaderNotes : public ReaderNotes {
 public:
  explicit ConsoleReaderNotes(Console& console) : console_(console) {}

  void Report(std::string_view line) override;
  void Warning(std::string_view line) override;

 private:
  Console& console_;
};

}  // namespace halcyra
