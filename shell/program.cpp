#include "shell/program.h"

#include <memory>
#include <new>
#include <string_view>

#include "console/console.h"
#include "console/terminal_text.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "universe/database_reader.h"

namespace halcyra {

namespace {

void WriteBanner(Console& console) {
  WriteLine(console, "Halcyra: version version " HALCYRA_VERSION " (dos)");
  WriteLine(console, "Charts the warp graph of your explored Corvantis universe.");
  WriteLine(console, "Free to use and to share; it comes with no warranty of any kind.");
  WriteLineEnd(console);
}

void Run(std::span<const std::string> arguments, Console& console, ProgramState& state) {
  WriteBanner(console);
  state.quitRequested = false;
  ClearUniverse(state.universe);
  state.dataFileName.clear();
  // Taken whole: a name too long to be kept is refused, never cut into the
  // name of another file.
  if (!arguments.empty()) state.dataFileName = arguments[0];
  LoadDatabase(console, state.universe, state.dataFileName);
  RunMenu(console, state);
}

// On a terminal, an input that ended (one Ctrl-D) at a prompt leaves that
// line ended, so the shell's prompt starts on a line of its own.
void EndLineOfEndedInput(Console& console) {
  if (!console.onTerminal || !console.inputEnded || console.atLineStart) return;
  console.out.put('\n');
  console.atLineStart = true;
}

// Writes the one-line report of a fatal error on a line of its own, on out
// while it works and on err otherwise; on a terminal the names it holds show
// their control characters as '?'.
void ReportFatal(Console& console, std::ostream& err, const std::string& message) {
  const std::string report = std::string(ProgramName) + ": " +
                             (console.onTerminal ? TerminalText(message) : message) + "\n";
  if (console.out) {
    if (!console.atLineStart) console.out << '\n';
    console.out << report;
    console.out.flush();
  }
  if (!console.out) {
    err << report;
    err.flush();
  }
}

// Reports that memory ran out without asking for any more.
void ReportOutOfMemory(Console& console, std::ostream& err) {
  constexpr std::string_view Rest = ": out of memory\n";
  if (console.out) {
    if (!console.atLineStart) console.out.put('\n');
    console.out.write(ProgramName.data(), static_cast<std::streamsize>(ProgramName.size()));
    console.out.write(Rest.data(), static_cast<std::streamsize>(Rest.size()));
    console.out.flush();
  }
  if (!console.out) {
    err.write(ProgramName.data(), static_cast<std::streamsize>(ProgramName.size()));
    err.write(Rest.data(), static_cast<std::streamsize>(Rest.size()));
    err.flush();
  }
}

}  // namespace

int RunProgram(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err, const Terminal& terminal) {
  Console console{in, out};
  // A narrower terminal, or one of exactly 80 columns, wraps the reports
  // itself as they were laid out.
  if (terminal.columns > ConsoleColumns) console.wrapColumns = ConsoleColumns;
  console.answersEchoed = terminal.echoesAnswers;
  console.onTerminal = terminal.present;
  console.utf8Columns = terminal.utf8;
  try {
    // Zeroed storage: warp slots never written hold 0, and sector 0 and the
    // distance entry of sector 0 start all zero.
    auto state = std::make_unique<ProgramState>();
    Run(arguments, console, *state);
    EndLineOfEndedInput(console);
    FlushConsole(console);
  } catch (const ProgramEnd& end) {
    if (end.exitCode == ExitOrderly) {
      EndLineOfEndedInput(console);
      out.flush();
      if (out) return ExitOrderly;
      ReportFatal(console, err, "write error on standard output");
      return ExitFatal;
    }
    ReportFatal(console, err, end.message);
    return end.exitCode;
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory(console, err);
    return ExitFatal;
  }
  return ExitOrderly;
}

}  // namespace halcyra
