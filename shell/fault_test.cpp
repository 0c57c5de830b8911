// Faults from outside the program: console output or input that fails, a
// database that cannot be read, input that ends at any prompt, and oversized
// or unusual bytes in the database and in the answers. Each ends the program
// in order (exit code 0) or with one error report (exit code 1); none crashes,
// hangs or reports success where it failed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "files/scratch_folder_fixture.h"
#include "shell/program.h"
#include "shell/session_case.h"
#include "universe/database_file.h"

namespace halcyra {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Aborts the whole test program when one run takes longer than the limit, so
// that a hang fails at once, naming the run, instead of stalling the suite.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit) {
    thread_ = std::thread([this] { Watch(); });
  }
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  // Starts the clock for the run described.
  void Start(std::string what) {
    {
      std::lock_guard lock(mutex_);
      what_ = std::move(what);
      started_ = std::chrono::steady_clock::now();
    }
    changed_.notify_one();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!finished_) {
      const auto started = started_;
      const bool moved = changed_.wait_until(lock, started + limit_,
                                             [&] { return finished_ || started_ != started; });
      if (!moved) {
        std::fprintf(stderr, "hangs: %s\n", what_.c_str());
        std::abort();
      }
    }
  }
  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
  std::string what_ = "setting up";
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::thread thread_;
};

constexpr auto RunLimit = std::chrono::seconds(30);

// Output that takes the first `limit` characters and then fails.
class LimitedOutput : public std::streambuf {
 public:
  explicit LimitedOutput(std::size_t limit) : limit_(limit) {}
  const std::string& Accepted() const { return accepted_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (accepted_.size() >= limit_) return traits_type::eof();
    accepted_.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::size_t room = limit_ - accepted_.size();
    const std::size_t taken = std::min(room, static_cast<std::size_t>(count));
    accepted_.append(text, taken);
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::size_t limit_;
  std::string accepted_;
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

bool IsOneErrorReport(const std::string& text) {
  return text.rfind("halcyra: ", 0) == 0 && text.find('\n') == text.size() - 1;
}

// ---------------------------------------------------------------------------
// Every session case of the suite, under faults.

class SessionUnderFaults : public ::testing::TestWithParam<fs::path> {};

// The input cut off after each of its lines in turn: whatever prompt the end
// of the input meets, the program ends in order, or as the whole case does.
TEST_P(SessionUnderFaults, EndsWhereverTheInputEnds) {
  const fs::path& caseDir = GetParam();
  const std::string input = ReadFileBytes(caseDir / "input");
  const int caseExit = ExpectedExitCode(caseDir);
  const std::vector<std::string> lines = LinesOf(input);
  Watchdog watchdog(RunLimit);
  std::string typed;
  for (std::size_t kept = 0; kept < lines.size(); ++kept) {
    watchdog.Start(SessionCaseName(caseDir) + " with input cut after line " + std::to_string(kept));
    const SessionOutcome outcome = RunSessionCase(caseDir, typed);
    EXPECT_TRUE(outcome.exitCode == ExitOrderly || outcome.exitCode == caseExit)
        << "cut after line " << kept << ": exit code " << outcome.exitCode;
    EXPECT_EQ(outcome.errors, "") << "cut after line " << kept;
    typed += lines[kept];
  }
  if (!input.empty() && input.back() == '\n') {
    watchdog.Start(SessionCaseName(caseDir) + " without its last line end");
    const SessionOutcome whole = RunSessionCase(caseDir, input);
    const SessionOutcome unended = RunSessionCase(caseDir, input.substr(0, input.size() - 1));
    EXPECT_EQ(unended.exitCode, whole.exitCode) << "last line without its line end";
    EXPECT_EQ(unended.output, whole.output) << "last line without its line end";
  }
}

// Console output that fails part-way, after each of a spread of output lines:
// the program stops at the failed write with exit code 1 and one report on
// the error stream, having written nothing that the full run does not.
TEST_P(SessionUnderFaults, StopsAtTheFirstFailedWrite) {
  const fs::path& caseDir = GetParam();
  const std::string input = ReadFileBytes(caseDir / "input");
  Watchdog watchdog(RunLimit);
  watchdog.Start(SessionCaseName(caseDir));
  const SessionOutcome full = RunSessionCase(caseDir, input);
  std::vector<std::size_t> limits = {0};
  std::size_t offset = 0;
  for (const std::string& line : LinesOf(full.output)) {
    offset += line.size();
    limits.push_back(offset - 1);  // inside the line end of each line
  }
  constexpr std::size_t MostRuns = 40;
  const std::size_t step = limits.size() / MostRuns + 1;
  for (std::size_t i = 0; i < limits.size(); i += step) {
    const std::size_t limit = limits[i];
    if (limit >= full.output.size()) continue;
    watchdog.Start(SessionCaseName(caseDir) + " with output failing after " +
                   std::to_string(limit) + " characters");
    std::istringstream in(input);
    LimitedOutput buffer(limit);
    std::ostream out(&buffer);
    std::ostringstream err;
    const int exitCode = RunSessionCase(caseDir, in, out, err);
    EXPECT_EQ(exitCode, ExitFatal) << "output failing after " << limit;
    EXPECT_TRUE(IsOneErrorReport(err.str()))
        << "output failing after " << limit << ": " << err.str();
    EXPECT_EQ(buffer.Accepted(), full.output.substr(0, limit)) << "output failing after " << limit;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionUnderFaults, ::testing::ValuesIn(AllSessionCases()),
                         [](const auto& info) { return SessionCaseName(info.param); });

// ---------------------------------------------------------------------------
// Whole runs in a scratch working directory.

constexpr std::string_view Header = "::Corvantis Data file::\r\n";
constexpr std::string_view Marker = "Sector data starts here...\r\n";
constexpr std::string_view Banner =
    "Halcyra: version version 0.90 (dos)\n"
    "Charts the warp graph of your explored Corvantis universe.\n"
    "Free to use and to share; it comes with no warranty of any kind.\n\n";
constexpr std::string_view Menu =
    "\n<C>ontrolled sector status\n<D>ead end analysis\n<Q>uit\n<S>tellar dispersion\n"
    "<T>raffic area analysis\n<B>ottle Neck analysis\n\n";

// A small universe: dead end 1 in a tunnel 1-2-3 that opens into 4, 5, 6.
const std::string SmallDatabase =
    std::string(Header) + "Space Dock: 6\r\n0\r\n0\r\n" + std::string(Marker) +
    "1 1 2 -1 0\r\n2 2 1 3 -1 0\r\n3 2 2 4 -1 0\r\n4 3 3 5 6 1 0\r\n5 2 4 6 -1 0\r\n"
    "6 2 4 5 3 128\r\n";

std::string Sorry(const std::string& name) {
  return "Sorry, there seems to be a problem finding the file " + name +
         "\nDoes it really exist?  Have you misspelled it?  Wrong default directory?\n"
         "Anyway, I'm not sure where to go from here, so I'm giving up.\n"
         "Sorry about that, but hey, if you can't control your files...\n";
}

class FaultTest : public ::testing::Test {
 protected:
  static void WriteFile(const std::string& name, const std::string& bytes) {
    testing::WriteFileBytes(name, bytes);
  }
  SessionOutcome Run(const std::vector<std::string>& arguments, const std::string& typed) {
    watchdog_.Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
    return RunTyped(arguments, typed);
  }
  SessionOutcome RunOnDatabase(const std::string& database, const std::string& typed) {
    WriteFile("universe.txt", database);
    return Run({"universe.txt"}, typed);
  }

 private:
  testing::ScratchFolder scratch_;
  Watchdog watchdog_{RunLimit};
};

// The output once the banner is past.
std::string AfterBanner(const std::string& output) {
  return output.rfind(Banner, 0) == 0 ? output.substr(Banner.size()) : "<no banner>" + output;
}

std::string LastLine(const std::string& output) {
  const std::vector<std::string> lines = LinesOf(output);
  return lines.empty() ? std::string() : lines.back();
}

TEST_F(FaultTest, OutputThatCannotBeWrittenIsReportedOnTheErrorStream) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteFile("universe.txt", SmallDatabase);
  // More report lines than the stream's buffer holds, so that a write fails
  // before the first question flushes the output.
  std::string noisy = std::string(Header) + "Space Dock: 0\r\n0\r\n0\r\n" + std::string(Marker);
  for (int i = 0; i < 2000; ++i) noisy += "1001 1 2 -1 0\r\n";
  WriteFile("noisy.txt", noisy);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* typed;
  };
  const Case cases[] = {
      {"quit at the menu", {"universe.txt"}, "q\n"},
      {"input ended at the menu", {"universe.txt"}, ""},
      {"a file that cannot be opened", {"missing.txt"}, ""},
      {"no file named, input ended at the name prompt", {}, ""},
      {"more output than the buffer before the first question", {"noisy.txt"}, "q\n"},
  };
  for (const Case& c : cases) {
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    std::istringstream in(c.typed);
    std::ostringstream err;
    EXPECT_EQ(RunProgram(c.arguments, in, full, err), ExitFatal) << c.name;
    EXPECT_EQ(err.str(), "halcyra: write error on standard output\n") << c.name;
  }
}

TEST_F(FaultTest, InputThatCannotBeReadIsFatal) {
  WriteFile("universe.txt", SmallDatabase);
  fs::create_directory("answers");
  std::ifstream directory("answers", std::ios::binary);  // opens, but every read fails
  ASSERT_TRUE(directory.is_open());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunProgram(std::vector<std::string>{"universe.txt"}, directory, out, err), ExitFatal);
  EXPECT_EQ(LastLine(out.str()), "halcyra: read error on standard input\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(FaultTest, DatabaseThatCannotBeOpenedGetsTheFourSorryLines) {
  fs::create_directory("sectors.d");
  std::vector<std::string> names = {"sectors.d", "missing.txt"};
  if (::geteuid() != 0) {  // the superuser reads every file whatever its mode
    WriteFile("locked.txt", SmallDatabase);
    ::chmod("locked.txt", 0);
    names.push_back("locked.txt");
  }
  for (const std::string& name : names) {
    const SessionOutcome outcome = Run({name}, "q\n");
    EXPECT_EQ(outcome.exitCode, ExitOrderly) << name;
    EXPECT_EQ(AfterBanner(outcome.output), Sorry(name)) << name;
    EXPECT_EQ(outcome.errors, "") << name;
  }
}

// A database that opens but cannot be read whole is no missing file: the
// program stops with one report naming the failure.
TEST_F(FaultTest, DatabaseThatOpensButCannotBeReadIsFatal) {
  struct Case {
    std::string name;
    std::string report;
  };
  std::vector<Case> cases;
  // Opens, yet its first read fails.
  if (fs::exists("/proc/self/mem")) {
    cases.push_back({"/proc/self/mem",
                     "halcyra: read error on the database file /proc/self/mem: "
                     "Input/output error\n"});
  }
  // Never ends: read up to the largest size of a database, and no further.
  if (fs::exists("/dev/zero")) {
    cases.push_back(
        {"/dev/zero", "halcyra: the database file /dev/zero is too large (more than 64 MiB)\n"});
  }
  // Tells its size, which is one byte too many: refused unread.
  WriteFile("huge.txt", std::string(Header));
  fs::resize_file("huge.txt", MaxDatabaseBytes + 1);
  cases.push_back(
      {"huge.txt", "halcyra: the database file huge.txt is too large (more than 64 MiB)\n"});
  for (const Case& c : cases) {
    const SessionOutcome outcome = Run({c.name}, "q\n");
    EXPECT_EQ(outcome.exitCode, ExitFatal) << c.name;
    EXPECT_EQ(AfterBanner(outcome.output), c.report) << c.name;
    EXPECT_EQ(outcome.errors, "") << c.name;
  }
}

// A database name longer than any kept text is refused whole, named or
// typed, even when a file of its first 255 characters, or of the whole
// name, is there: the name is never cut into that of another file.
TEST_F(FaultTest, DatabaseNameLongerThan255IsRefusedWhole) {
  const std::string folder(100, 'd');
  fs::create_directory(folder);
  const std::string cut = folder + "/" + std::string(MaxTextLength - folder.size() - 1, 'f');
  ASSERT_EQ(cut.size(), MaxTextLength);
  WriteFile(cut, SmallDatabase);
  const std::string whole = cut + "-and-19-more-chars";
  WriteFile(whole, SmallDatabase);
  const SessionOutcome named = Run({whole}, "q\n");
  EXPECT_EQ(named.exitCode, ExitOrderly);
  EXPECT_EQ(AfterBanner(named.output), Sorry(cut));
  const SessionOutcome typed = Run({}, whole + "\nq\n");
  EXPECT_EQ(typed.exitCode, ExitOrderly);
  EXPECT_EQ(AfterBanner(typed.output),
            "Hit carriage return if data base hasn't been generated yet.\n"
            "Name of data file?  " +
                Sorry(cut));
  // 255 characters are a name like any other.
  const SessionOutcome longest = Run({cut}, "q\n");
  EXPECT_EQ(longest.exitCode, ExitOrderly);
  EXPECT_NE(longest.output.find("Finished reading 6 sectors"), std::string::npos);
}

// A traffic report whose writes fail stops the program at the first failed
// write with the error report, in the short form and in the long, rather
// than leaving a report cut short behind a run that looks complete.
TEST_F(FaultTest, ReportFileThatCannotBeWrittenIsFatal) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteFile("universe.txt", SmallDatabase);
  for (const char* shortReport : {"y", "n"}) {
    const SessionOutcome outcome =
        Run({"universe.txt"}, "t\nn\n1\ny\n" + std::string(shortReport) + "\n/dev/full\ny\nq\n");
    EXPECT_EQ(outcome.exitCode, ExitFatal) << "short report: " << shortReport;
    EXPECT_EQ(LastLine(outcome.output),
              "halcyra: write error on the report file /dev/full: No space left on device\n")
        << "short report: " << shortReport;
    EXPECT_NE(outcome.output.find("File already exists! Overwrite? "), std::string::npos);
    EXPECT_EQ(outcome.errors, "");
  }
}

// Database text whose lines or fields are far from the usual: the reader
// reads on (or ends in order, or stops at the bad field with one report).
TEST_F(FaultTest, OversizedAndUnusualDatabaseText) {
  const std::string megabyte(1 << 20, 'x');
  const std::string blanks(1 << 20, ' ');
  const std::string head = std::string(Header) + "Space Dock: 0\r\n";
  const std::string noNotesOrPorts = head + "0\r\n0\r\n" + std::string(Marker);
  const std::string cut255(255, 'x');
  const std::string fortyDigits = "1234567890123456789012345678901234567890";
  struct Case {
    const char* name;
    std::string database;
    int exitCode;
    std::string wanted;  // a run of report lines the output holds (the last, when fatal)
  };
  const Case cases[] = {
      {"a megabyte note line",
       head + "1\r\n   12 " + megabyte + "\r\n0\r\n" + std::string(Marker) + "12 1 13 -1 1\r\n",
       ExitOrderly, "Info for 1 notes \nInfo for 0 ports\nFinished reading 1 sectors, 0 ports.\n"},
      {"a megabyte refused note line is echoed cut at 255",
       head + "1\r\n" + megabyte + "\r\n0\r\n" + std::string(Marker), ExitOrderly,
       "Error with note " + cut255 + "\nInfo for 0 notes \n"},
      {"a megabyte after the last number of a sector line",
       noNotesOrPorts + "1 1 2 -1 0 " + megabyte + "\r\n2 1 1 -1 0\r\n", ExitOrderly,
       "Finished reading 2 sectors, 0 ports.\n"},
      {"a megabyte of blanks between two numbers", noNotesOrPorts + "1 1" + blanks + "2 -1 0\r\n",
       ExitOrderly, "Finished reading 1 sectors, 0 ports.\n"},
      {"a megabyte header line", megabyte + "\r\n" + noNotesOrPorts, ExitOrderly,
       "This is not a corvantis database file!\n"},
      {"a megabyte marker line is echoed cut at 255",
       head + "0\r\n0\r\n" + megabyte + "\r\n1 1 2 -1 0\r\n", ExitOrderly,
       "Sector data missing?  Found " + cut255 + "\nFinished reading 0 sectors, 0 ports.\n"},
      {"a number a megabyte long", noNotesOrPorts + "1 1 2 -1 " + std::string(1 << 20, '9'),
       ExitFatal, "halcyra: number out of range in the database file at line 6\n"},
      {"a number of forty digits", noNotesOrPorts + "1 1 2 -1 " + fortyDigits + "\r\n", ExitFatal,
       "halcyra: number out of range in the database file at line 6\n"},
      {"NUL bytes stand between numbers as blanks do",
       noNotesOrPorts + "1\0"
                        "1\0"
                        "2\0"
                        "-1\0"
                        "0\r\n"s,
       ExitOrderly, "Finished reading 1 sectors, 0 ports.\n"},
      {"NUL and 8-bit characters in a refused note are echoed unchanged",
       head + "1\r\n" + "x\0\xe9\xff note\r\n"s + "0\r\n" + std::string(Marker), ExitOrderly,
       "Error with note x\0\xe9\xff note\nInfo for 0 notes \n"s},
      {"8-bit characters and NUL in a kept note",
       head + "1\r\n" + "   12 \xe9t\xe9 \x80\xff\0.\r\n"s + "0\r\n" + std::string(Marker) +
           "12 1 13 -1 1\r\n",
       ExitOrderly, "Info for 1 notes \n"},
      {"flags at the 16-bit limits", noNotesOrPorts + "1 1 2 -1 32767\r\n2 1 1 -1 -32768\r\n",
       ExitOrderly, "Finished reading 2 sectors, 0 ports.\n"},
      {"flags just beyond the largest 16-bit number", noNotesOrPorts + "1 1 2 -1 32768\r\n",
       ExitFatal, "halcyra: number out of range in the database file at line 6\n"},
      {"flags just beyond the smallest 16-bit number", noNotesOrPorts + "1 1 2 -1 -32769\r\n",
       ExitFatal, "halcyra: number out of range in the database file at line 6\n"},
      {"sector numbers at the 16-bit limits are refused as sectors",
       noNotesOrPorts + "32767 1 2 -1 0\r\n-32768 1 2 -1 0\r\n", ExitOrderly,
       "bad sector number 32767\nbad sector number -32768\nFinished reading 0 sectors, 0 ports.\n"},
      {"a warp count at the 16-bit limit is refused", noNotesOrPorts + "1 32767 2 -1 0\r\n",
       ExitOrderly, "bad warp count for sector 1\nFinished reading 0 sectors, 0 ports.\n"},
      {"warps at the 16-bit limits are refused", noNotesOrPorts + "1 2 32767 -32768 -1 0\r\n",
       ExitOrderly,
       "bad data for sector 1\nbad data for sector 1\nFinished reading 1 sectors, 0 ports.\n"},
      {"port amounts at the 16-bit limits",
       head + "0\r\n1\r\n7 -32768 32767 0 100 0 0 32767 -32768 0\r\n" + std::string(Marker),
       ExitOrderly, "Info for 1 ports\n"},
      {"a port amount just beyond the 16-bit range",
       head + "0\r\n1\r\n7 -32769 0 0\r\n" + std::string(Marker), ExitFatal,
       "halcyra: number out of range in the database file at line 5\n"},
      {"the smallest note count reads no note lines",
       head + "-32768\r\n0\r\n" + std::string(Marker), ExitOrderly,
       "Info for 0 notes \nInfo for 0 ports\n"},
      {"a note count beyond the 16-bit range", head + "32768\r\n", ExitFatal,
       "halcyra: number out of range in the database file at line 3\n"},
  };
  for (const Case& c : cases) {
    const SessionOutcome outcome = RunOnDatabase(c.database, "q\n");
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(outcome.errors, "") << c.name;
    if (c.exitCode == ExitFatal) {
      EXPECT_EQ(LastLine(outcome.output), c.wanted) << c.name;
    } else {
      EXPECT_NE(outcome.output.find(c.wanted), std::string::npos) << c.name << "\n"
                                                                  << outcome.output.substr(0, 600);
    }
  }
}

// The largest note count on a file that ends right after it: every missing
// note line reads as an empty line, which is refused, and reading goes on.
TEST_F(FaultTest, LargestNoteCountOnAFileThatEndsEarly) {
  const SessionOutcome outcome =
      RunOnDatabase(std::string(Header) + "Space Dock: 0\r\n32767\r\n", "");
  EXPECT_EQ(outcome.exitCode, ExitOrderly);
  std::string refused;
  for (int i = 0; i < 32767; ++i) refused += "Error with note \n";
  EXPECT_EQ(AfterBanner(outcome.output).substr(0, 28 + refused.size()),
            "Space Dock location unknown\n" + refused);
  EXPECT_NE(
      outcome.output.find("Info for 0 notes \nInfo for 0 ports\nSector data missing?  Found \n"
                          "Finished reading 0 sectors, 0 ports.\n"),
      std::string::npos);
}

// Answers that are far from the usual, at the questions of the shell.
TEST_F(FaultTest, OversizedAndUnusualAnswers) {
  WriteFile("universe.txt", SmallDatabase);
  const std::string prompt = "(universe) [C, D, Q, S, T, B] Your choice?  ";
  const std::string megabyte(1 << 20, 'x');
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string typed;
    std::string tail;  // how the output ends
  };
  const Case cases[] = {
      {"a megabyte menu answer counts its first character",
       {"universe.txt"},
       "q" + megabyte + "\nd\n",
       std::string(Menu) + prompt},
      {"NUL at the menu is not a letter",
       {"universe.txt"},
       "\0q\nq\n"s,
       prompt + std::string(Menu) + prompt},
      {"8-bit characters at the menu are not letters",
       {"universe.txt"},
       "\xe3\n\xf1\n\xd1\nq\n",  // c, q and Q with the eighth bit set
       prompt + std::string(Menu) + prompt + std::string(Menu) + prompt + std::string(Menu) +
           prompt},
      {"a megabyte file name is cut at 255", {}, megabyte + "\n", Sorry(std::string(255, 'x'))},
      {"8-bit characters in a typed file name are kept",
       {},
       "\xe9t\xe9.txt\n",
       Sorry("\xe9t\xe9.txt")},
      {"a NUL in a typed file name names no file",
       {},
       "universe.txt\0.x\n"s,
       Sorry("universe.txt\0.x"s)},
  };
  for (const Case& c : cases) {
    const SessionOutcome outcome = Run(c.arguments, c.typed);
    EXPECT_EQ(outcome.exitCode, ExitOrderly) << c.name;
    EXPECT_EQ(outcome.errors, "") << c.name;
    ASSERT_GE(outcome.output.size(), c.tail.size()) << c.name;
    EXPECT_EQ(outcome.output.substr(outcome.output.size() - c.tail.size()), c.tail) << c.name;
  }
}

// Unusual answers at the questions of the menu items read as the plain
// answer beside them: the whole run, output and exit code, is the same.
TEST_F(FaultTest, UnusualAnswersReadAsTheirPlainCounterparts) {
  WriteFile("universe.txt", SmallDatabase);
  const std::string megabyte(1 << 20, 'x');
  const std::string fortyDigits = "1234567890123456789012345678901234567890";
  struct Case {
    const char* name;
    std::string typed;
    std::string plain;
  };
  const Case cases[] = {
      {"a megabyte of empty lines and blanks before a number, a megabyte after it",
       "s\n" + std::string(1 << 20, '\n') + std::string(1 << 20, ' ') + "1 " + megabyte + "\nq\n",
       "s\n1\nq\n"},
      {"forty digits at a sector question are outside 0..1000",
       "c\n" + fortyDigits + "\n0\n1\nn\nq\n", "c\n1001\n0\n1\nn\nq\n"},
      {"minus forty digits at a sector question are outside 0..1000",
       "c\n-" + fortyDigits + "\n0\n1\nn\nq\n", "c\n-1\n0\n1\nn\nq\n"},
      {"forty digits at the stellar dispersion sector", "s\n" + fortyDigits + "\n1\nq\n",
       "s\n1001\n1\nq\n"},
      {"an 8-bit y is no", "c\n0\n1\n\xf9\nq\n", "c\n0\n1\nn\nq\n"},
      {"a NUL after a number's digits makes it no number", "s\n1\0\n"s, "s\n1x\n"},
      {"an 8-bit character after a number's digits makes it no number", "b\n1\xb9\n", "b\n1x\n"},
  };
  for (const Case& c : cases) {
    const SessionOutcome unusual = Run({"universe.txt"}, c.typed);
    const SessionOutcome plain = Run({"universe.txt"}, c.plain);
    EXPECT_EQ(unusual.exitCode, plain.exitCode) << c.name;
    EXPECT_EQ(unusual.output, plain.output) << c.name;
    EXPECT_EQ(unusual.errors, "") << c.name;
  }
}

// Numbers beyond the 16-bit range at the length and depth questions, whose
// handling is the analyses' own: the run goes on to the next question.
TEST_F(FaultTest, HugeLengthAndDepthAnswersAreSurvived) {
  WriteFile("universe.txt", SmallDatabase);
  const std::string prompt = "(universe) [C, D, Q, S, T, B] Your choice?  ";
  const std::string fortyDigits = "1234567890123456789012345678901234567890";
  for (const std::string& answer :
       {fortyDigits, "-" + fortyDigits, "32768"s, "-32769"s, "65537"s}) {
    const SessionOutcome deadEnds = Run({"universe.txt"}, "d\n" + answer + "\n0\nq\n");
    EXPECT_EQ(deadEnds.exitCode, ExitOrderly) << answer;
    EXPECT_EQ(deadEnds.output.substr(deadEnds.output.size() - prompt.size()), prompt) << answer;
    const SessionOutcome bottles = Run({"universe.txt"}, "b\n" + answer + "\nq\n");
    EXPECT_EQ(bottles.exitCode, ExitOrderly) << answer;
    EXPECT_NE(bottles.output.find("Maximum length of any Bottle is 3\n\n" + prompt),
              std::string::npos)
        << answer;
  }
}

}  // namespace
}  // namespace halcyra
