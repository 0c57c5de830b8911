// Fuzz target: whole console sessions. The input bytes are a database and
// what the player types, split where "%%%%" and a line feed first occur:
//
//   <database bytes>%%%%\n<typed input>
//
// The database is written to universe.txt in a scratch working directory of
// this process and named on the command line; without the separator no
// argument is given and all the bytes are typed, so the program asks for the
// file name. Each run starts from an emptied scratch directory, and the end
// of the input ends the run. Every "/" typed becomes "_", so that a name
// typed at a file prompt can only reach the scratch directory.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "fuzz/fuzz_output.h"
#include "shell/program.h"

namespace halcyra::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Separator = "%%%%\n";
constexpr std::string_view DatabaseName = "universe.txt";

constexpr std::string_view ScratchPrefix = "halcyra-fuzz-session-";

// libFuzzer ends its processes without running exit handlers, so each
// process removes the scratch directories of processes that are gone.
void RemoveScratchOfEndedProcesses() {
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(ScratchPrefix, 0) != 0) continue;
    const std::string digits = name.substr(ScratchPrefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (::kill(static_cast<pid_t>(std::stol(digits)), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);
    }
  }
}

// The working directory of every run, one per fuzzing process, emptied
// before and after each run.
const fs::path& ScratchDirectory() {
  static const fs::path directory = [] {
    RemoveScratchOfEndedProcesses();
    const fs::path path =
        fs::temp_directory_path() / (std::string(ScratchPrefix) + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
  }();
  return directory;
}

void EmptyDirectory(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) __builtin_trap();  // the machine, not the program, failed
}

// Runs the program inside the scratch directory; returns its exit code.
int RunInScratch(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  const fs::path previous = fs::current_path();
  fs::current_path(ScratchDirectory());
  const int exitCode = RunProgram(arguments, in, out, err);
  fs::current_path(previous);
  return exitCode;
}

}  // namespace
}  // namespace halcyra::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  halcyra::fuzz::ScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halcyra;
  using namespace halcyra::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EmptyDirectory(ScratchDirectory());

  std::vector<std::string> arguments;
  std::string typed;
  const std::size_t separator = bytes.find(Separator);
  if (separator == std::string_view::npos) {
    typed = bytes;
  } else {
    WriteFile(ScratchDirectory() / DatabaseName, bytes.substr(0, separator));
    arguments.emplace_back(DatabaseName);
    typed = bytes.substr(separator + Separator.size());
  }
  for (char& c : typed) {
    if (c == '/') c = '_';
  }

  std::istringstream in(typed);
  TailStream out;
  std::ostringstream err;
  const int exitCode = RunInScratch(arguments, in, out.stream, err);
  EmptyDirectory(ScratchDirectory());

  // Output that works is where every report goes; a fatal end leaves its
  // one-line report last.
  if (!err.str().empty()) __builtin_trap();
  if (exitCode == ExitFatal) {
    if (LastLine(out.buffer.Tail()).substr(0, 9) != "halcyra: ") __builtin_trap();
  } else if (exitCode != ExitOrderly) {
    __builtin_trap();
  }
  return 0;
}
