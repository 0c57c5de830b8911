// Test support: a built program run on a real terminal (a pseudo-terminal)
// of a chosen width, what is typed on it and what it shows, the screen an
// emulated terminal of a given width would show, and a database whose notes
// hold the control characters a terminal acts on.
#pragma once

#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal_text.h"
#include "shell/built_program_fixture.h"

namespace halcyra::testing {

struct TerminalRun {
  pid_t pid = -1;
  int terminal = -1;  // the terminal's other side: what is typed, and what it shows
  std::string shown;  // what it has shown so far
};

// How the program is started on its terminal.
struct TerminalOptions {
  const char* program = BuiltProgram;
  std::vector<std::string> arguments = {};
  int columns = 80;                           // 0: a terminal that gives no width
  bool echo = false;                          // the terminal shows the answers as they are typed
  std::vector<std::string> environment = {};  // NAME=value settings added for the program
};

// Starts the built program on a new terminal, which is its standard input,
// output and error.
inline TerminalRun StartOnTerminal(const TerminalOptions& options) {
  std::vector<std::string> words = {options.program};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = options.environment;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(options.columns);
  TerminalRun run;
  int program = -1;
  if (::openpty(&run.terminal, &program, nullptr, nullptr, options.columns > 0 ? &size : nullptr) !=
      0) {
    return run;
  }
  // Set before anything is typed, so nothing typed is shown when it should not be.
  termios modes{};
  ::tcgetattr(program, &modes);
  if (!options.echo) modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(program, TCSANOW, &modes);
  run.pid = ::fork();
  if (run.pid == 0) {
    ::close(run.terminal);
    ::login_tty(program);
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    for (std::string& setting : environment) ::putenv(setting.data());
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(program);
  return run;
}

// The program's own bytes in what a terminal showed: the terminal turns
// each line end into a carriage return and a line end.
inline std::string ProgramBytes(const std::string& shown) {
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') continue;
    bytes.push_back(shown[i]);
  }
  return bytes;
}

// Reads what the terminal shows until it shows text (line ends aside) after
// what it showed from `from` on, or until the program has ended; returns
// where that text ends, or npos.
inline std::size_t ShowUntil(TerminalRun& run, std::size_t& from, std::string_view text,
                             std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // What was shown from `from`, without line ends, and where each character was.
    std::string flat;
    std::vector<std::size_t> at;
    for (std::size_t i = from; i < run.shown.size(); ++i) {
      if (run.shown[i] == '\r' || run.shown[i] == '\n') continue;
      flat.push_back(run.shown[i]);
      at.push_back(i);
    }
    const std::size_t found = flat.find(text);
    if (found != std::string::npos) {
      from = at[found + text.size() - 1] + 1;
      return from;
    }
    if (std::chrono::steady_clock::now() > deadline) return std::string::npos;
    bool ended = false;
    run.shown += ReadAvailable(run.terminal, std::chrono::milliseconds(10), ended);
    if (ended) return std::string::npos;  // the program ended (EIO once its side is closed)
  }
}

inline void Type(const TerminalRun& run, std::string_view text) {
  ASSERT_EQ(::write(run.terminal, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Reads the rest of what the terminal shows and waits for the program's end.
inline ProcessEnd Finish(TerminalRun& run, std::chrono::seconds limit) {
  run.shown += ReadToEnd(run.terminal, limit);
  const ProcessEnd end = WaitForEnd(run.pid, limit);
  ::close(run.terminal);
  return end;
}

// A terminal of the given width showing bytes: a full row wraps when the
// next character comes; a carriage return goes to the row's start, a line
// feed down one row, a tab to the next multiple of 8 but from within the row
// no further than its last column. Each character (a UTF-8 one whole when
// utf8 is set, else each byte) is passed to put with its row and column.
template <typename Put>
void ShowOnScreen(const std::string& bytes, int columns, bool utf8, Put&& put) {
  std::size_t row = 0;
  int column = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      ++row;
    } else if (c == '\t') {
      if (column < columns) column = std::min(columns - 1, (column / 8 + 1) * 8);
    } else {
      if (column == columns) {
        column = 0;
        ++row;
      }
      const std::size_t length =
          utf8 ? std::max<std::size_t>(1, Utf8CharacterLength(std::string_view(bytes).substr(i)))
               : 1;
      put(row, column++, bytes.substr(i, length));
      i += length - 1;
    }
  }
}

// The screen after bytes were shown, a text for each row up to its last
// character written.
inline std::vector<std::string> Screen(const std::string& bytes, int columns, bool utf8 = false) {
  std::vector<std::vector<std::string>> rows(1);
  ShowOnScreen(bytes, columns, utf8, [&](std::size_t row, int column, const std::string& shown) {
    if (rows.size() <= row) rows.resize(row + 1);
    std::vector<std::string>& cells = rows[row];
    if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(column + 1, " ");
    cells[column] = shown;
  });
  std::vector<std::string> lines;
  for (const std::vector<std::string>& cells : rows) {
    std::string line;
    for (const std::string& cell : cells) line += cell;
    lines.push_back(line);
  }
  return lines;
}

// A note that would set the window's title, clear the screen and recolour it
// (with C1 controls as lone bytes and in UTF-8), letters of other alphabets
// after it, and what a terminal is to be shown of it.
inline constexpr std::string_view ControlNote =
    "home\x1b]0;pwned\x07\x1b[2J\x9b"
    "31m\xc2\x9b"
    "1m caf\xc3\xa9 \xe2\x82\xac";
inline constexpr std::string_view ControlNoteShown =
    "home?]0;pwned??[2J?31m?1m caf\xc3\xa9 \xe2\x82\xac";

// The reader's warning about a damaged note line holding control characters,
// and what a terminal is to be shown of it.
inline constexpr std::string_view ControlNoteLine = "Error with note   x  \x1b[2Jwiped";
inline constexpr std::string_view ControlNoteLineShown = "Error with note   x  ?[2Jwiped";

// examples/small.txt with ControlNote as the note of sector 1 and a damaged
// note line that gives ControlNoteLine.
inline std::string UniverseWithControlsInNotes() {
  std::ifstream file(std::filesystem::path(HALCYRA_SOURCE_DIR) / "examples" / "small.txt",
                     std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::string text = bytes.str();
  const std::string notes = "3\r\n    1 home, fuel is cheap\r\n";
  const std::size_t at = text.find(notes);
  if (at == std::string::npos) return {};
  const std::string damaged(ControlNoteLine.substr(std::string_view("Error with note ").size()));
  return text.replace(at, notes.size(),
                      "4\r\n    1 " + std::string(ControlNote) + "\r\n" + damaged + "\r\n");
}

// Returns where shown holds the first control character a terminal would
// act on (line ends and tabs aside), or npos.
inline std::size_t FirstControlCharacter(std::string_view shown) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (c == '\r' || c == '\n' || c == '\t') continue;
    if (c < 0x20 || c == 0x7F || c == 0x9B) return i;
    if (c == 0xC2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) == 0x9B) {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace halcyra::testing
