// Fuzz target: halcyra-chart, one command on one database. The last bytes
// of the input choose the command and its arguments from the table below
// (the real commands and options, their values mostly sound, sometimes
// not); the bytes before them are the database, read from a memory file
// named as /proc/self/fd/N and closed after the run. Whatever the bytes,
// the program ends with one of its exit codes, a usage error or a refused
// database with its reason on the error stream; the answer itself is
// dropped.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_program.h"
#include "fuzz/fuzz_output.h"
#include "universe/universe.h"

namespace halcyra::fuzz {
namespace {

// What an argument's value is drawn from.
enum class Value {
  None,        // a flag: no value
  Sector,      // a sector number
  SectorList,  // comma-separated sector numbers
  Count,       // a count such as a limit or a depth
  Word,        // one of the words given
};

// One argument of a command: positional when option is empty (always
// given), else an option that a run may give or leave out.
struct ArgumentForm {
  std::string_view option;
  Value value;
  std::span<const std::string_view> words = {};
  int repeats = 1;  // a positional argument that may come up to this many times
};

// A command and every argument it takes, the DATABASE aside; --json is
// offered to each command that has it.
struct CommandForm {
  std::string_view name;
  std::span<const ArgumentForm> arguments;
  bool json = true;
};

constexpr std::string_view Formats[] = {"json", "database", "dot", "svg", "yaml"};
constexpr std::string_view MapFormats[] = {"svg", "dot", "png"};
constexpr std::string_view Weights[] = {"ports", "uniform", "heavy"};
constexpr std::string_view PortClasses[] = {"0", "3", "8", "BSB", "sss", "9", "BXB", ""};
constexpr std::string_view Goods[] = {"F", "O", "E", "FOE", "fe", "X", "", "FF"};
constexpr std::string_view Sorts[] = {"amount", "reach", "per-warp", "units"};
constexpr std::string_view Notes[] = {"a", "PIRATE", "", "\xe9", "[x]*"};
constexpr std::string_view AvoidMarks[] = {"fighters", "lane", "note:a", "note:", "dock", ""};
constexpr std::string_view Marks[] = {"deadends",         "bottlenecks", "traffic",
                                      "deadends,traffic", "bubbles",     ""};

constexpr ArgumentForm Course[] = {{"", Value::Sector},
                                   {"", Value::Sector},
                                   {"--avoid", Value::SectorList},
                                   {"--avoid-marked", Value::Word, AvoidMarks}};
constexpr ArgumentForm Sector[] = {{"", Value::Sector, {}, 4}};
constexpr ArgumentForm Nearest[] = {
    {"", Value::Sector},
    {"--port", Value::Word, PortClasses},
    {"--buys", Value::Word, Goods},
    {"--sells", Value::Word, Goods},
    {"--unexplored", Value::None},
    {"--star-dock", Value::None},
    {"--min-amount", Value::Count},
    {"--dead-end", Value::None},
    {"--fighters", Value::None},
    {"--lane", Value::None},
    {"--note", Value::Word, Notes},
    {"--limit", Value::Count},
    {"--avoid-marked", Value::Word, AvoidMarks},
};
constexpr ArgumentForm Find[] = {
    {"--port", Value::Word, PortClasses},
    {"--buys", Value::Word, Goods},
    {"--sells", Value::Word, Goods},
    {"--min-amount", Value::Count},
    {"--unexplored", Value::None},
    {"--star-dock", Value::None},
    {"--dead-end", Value::None},
    {"--fighters", Value::None},
    {"--lane", Value::None},
    {"--note", Value::Word, Notes},
};
constexpr ArgumentForm Pairs[] = {{"--min-amount", Value::Count}, {"--limit", Value::Count},
                                  {"--from", Value::Sector},      {"--sort", Value::Word, Sorts},
                                  {"--holds", Value::Count},      {"--trips", Value::Count}};
constexpr ArgumentForm Export[] = {{"--format", Value::Word, Formats}};
constexpr ArgumentForm Dispersion[] = {{"", Value::Sector}};
constexpr ArgumentForm Bottlenecks[] = {{"--min-depth", Value::Count}};
constexpr ArgumentForm Traffic[] = {{"--weights", Value::Word, Weights}, {"--limit", Value::Count}};
constexpr ArgumentForm Inside[] = {{"--border", Value::SectorList}, {"--inside", Value::Sector}};
constexpr ArgumentForm Map[] = {
    {"--around", Value::Sector},
    {"--depth", Value::Count},
    {"--format", Value::Word, MapFormats},
    {"--mark", Value::Word, Marks},
};
constexpr ArgumentForm Route[] = {{"", Value::Sector},
                                  {"", Value::Sector, {}, 14},
                                  {"--best-order", Value::None},
                                  {"--back", Value::None},
                                  {"--avoid", Value::SectorList},
                                  {"--avoid-marked", Value::Word, AvoidMarks}};
constexpr ArgumentForm Explore[] = {{"", Value::Sector},
                                    {"--stops", Value::Count},
                                    {"--back", Value::None},
                                    {"--avoid", Value::SectorList},
                                    {"--avoid-marked", Value::Word, AvoidMarks}};
constexpr ArgumentForm Bubbles[] = {
    {"--min-size", Value::Count}, {"--max-size", Value::Count}, {"--nested", Value::None}};

// Every command of halcyra-chart that answers from a database alone; a new
// command is one more line.
constexpr CommandForm Commands[] = {
    {"course", Course},            // FROM TO [--avoid LIST]
    {"sector", Sector},            // SECTOR...
    {"nearest", Nearest},          // FROM CONDITION... [--limit N]
    {"find", Find},                // CONDITION...
    {"pairs", Pairs},              // [--min-amount N] [--limit N]
    {"export", Export},            // [--format json|database]
    {"dispersion", Dispersion},    // SECTOR
    {"deadends", {}},              // no arguments
    {"bottlenecks", Bottlenecks},  // [--min-depth N]
    {"traffic", Traffic},          // [--weights ports|uniform] [--limit N]
    {"inside", Inside},            // --border LIST --inside SECTOR
    {"route", Route},              // STOP STOP [STOP...] [--best-order] [--back] [--avoid LIST]
    {"explore", Explore},          // FROM [--stops N] [--back] [--avoid LIST]
    {"bubbles", Bubbles},          // [--min-size N] [--max-size N] [--nested]
    {"map", Map, false},           // [--around SECTOR] [--depth N] [--format F] [--mark LIST]
};

// Texts that are no sound value of any kind.
constexpr std::string_view Unsound[] = {"",     "0",   "-1",   "+5",    "010",
                                        "1001", "1e3", "0x10", " 7",    "99999999999999999999",
                                        "a",    ",",   "1,,2", "--json"};

std::string SectorText(FuzzedDataProvider& input) {
  if (input.ConsumeIntegralInRange(0, 15) == 0) return std::string(input.PickValueInArray(Unsound));
  // Small sectors most often: the universes the fuzzer builds are small.
  const int limit = input.ConsumeBool() ? 16 : MaxSector;
  return std::to_string(input.ConsumeIntegralInRange(1, limit));
}

std::string ValueText(FuzzedDataProvider& input, const ArgumentForm& form) {
  switch (form.value) {
    case Value::None:
      return {};
    case Value::Sector:
      return SectorText(input);
    case Value::SectorList: {
      std::string list;
      const int count = input.ConsumeIntegralInRange(0, 4);
      for (int i = 0; i < count; ++i) {
        if (i > 0) list += ',';
        list += SectorText(input);
      }
      return list;
    }
    case Value::Count:
      if (input.ConsumeIntegralInRange(0, 15) == 0) {
        return std::string(input.PickValueInArray(Unsound));
      }
      return std::to_string(input.ConsumeIntegralInRange(0, input.ConsumeBool() ? 8 : 1000000000));
    case Value::Word:
      return std::string(
          form.words[input.ConsumeIntegralInRange<std::size_t>(0, form.words.size() - 1)]);
  }
  return {};
}

// The command line drawn from input, the database left out: a command, then
// its arguments in the order of its form.
std::vector<std::string> DrawArguments(FuzzedDataProvider& input) {
  const CommandForm& command = input.PickValueInArray(Commands);
  std::vector<std::string> arguments = {std::string(command.name)};
  for (const ArgumentForm& form : command.arguments) {
    if (form.option.empty()) {
      const int times = form.repeats > 1 ? input.ConsumeIntegralInRange(1, form.repeats) : 1;
      for (int i = 0; i < times; ++i) arguments.push_back(ValueText(input, form));
      continue;
    }
    if (!input.ConsumeBool()) continue;
    arguments.emplace_back(form.option);
    if (form.value != Value::None) arguments.push_back(ValueText(input, form));
  }
  if (command.json && input.ConsumeBool()) arguments.emplace_back("--json");
  return arguments;
}

// A memory file holding bytes, closed when the run is over.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes)
      : fd_(::memfd_create("halcyra-chart-fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) __builtin_trap();  // the machine, not the program, failed
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t count = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (count <= 0) __builtin_trap();
      done += static_cast<std::size_t>(count);
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() { ::close(fd_); }

  std::string Name() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace
}  // namespace halcyra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halcyra;
  using namespace halcyra::fuzz;
  FuzzedDataProvider input(data, size);
  // The choices come from the end of the bytes, so a database file with a
  // few bytes after it is a seed; the database is what is left.
  std::vector<std::string> arguments = DrawArguments(input);
  const MemoryFile file(input.ConsumeRemainingBytesAsString());
  arguments.insert(arguments.begin() + 1, file.Name());

  TailBuffer discard;
  std::ostream out(&discard);
  TailStream err;
  const int exitCode = RunChart(arguments, out, err.stream);
  if (!out) __builtin_trap();
  const std::string_view last = LastLine(err.buffer.Tail());
  switch (exitCode) {
    case ChartExitAnswered:
    case ChartExitNothing:
      break;
    case ChartExitError:
      // A usage error ends with where to read more; every other failure is
      // one line that names the program.
      if (!last.starts_with("halcyra-chart: ") && !last.starts_with("Try '") &&
          !last.starts_with("commands: ")) {
        __builtin_trap();
      }
      break;
    default:
      __builtin_trap();
  }
  return 0;
}
