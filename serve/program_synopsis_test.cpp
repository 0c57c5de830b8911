// The synopsis of halcyra-chart(1) against the commands' definitions: every
// command of the program there, with the arguments and options it is
// defined with, so that the manual and the program cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_commands.h"
#include "chart/command_fixture.h"
#include "console/console_fixture.h"
#include "serve/serve_command.h"

namespace halcyra::testing {
namespace {

// Returns the words of a roff request's arguments, quotes honoured.
std::vector<std::string> RequestArguments(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// Returns the lines of the SYNOPSIS section of page as plain text, one per
// command line (each ends at .br): the font requests dropped (.B and .I
// join their words with spaces, .BR, .RB, .IR and the like without), "\-"
// as "-".
std::vector<std::string> SynopsisLines(const std::string& page) {
  const std::size_t start = page.find("\n.SH SYNOPSIS\n");
  const std::size_t end = page.find("\n.SH ", start + 1);
  std::istringstream section(page.substr(start, end - start));
  std::vector<std::string> lines(1);
  std::string line;
  std::getline(section, line);  // the blank before .SH
  std::getline(section, line);  // .SH SYNOPSIS
  while (std::getline(section, line)) {
    if (line == ".br") {
      lines.emplace_back();
      continue;
    }
    std::string text;
    if (line.starts_with(".")) {
      const std::size_t space = std::min(line.find(' '), line.size());
      const std::string request = line.substr(1, space - 1);
      const std::vector<std::string> words = RequestArguments(line.substr(space));
      const bool alternating = request.size() == 2;
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0 && !alternating) text += ' ';
        text += words[i];
      }
    } else {
      text = line;
    }
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
      text.erase(at, 1);
    }
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += text;
  }
  return lines;
}

TEST(ProgramSynopsis, NamesEveryCommandWithTheArgumentsAndOptionsItIsDefinedWith) {
  std::vector<const ChartCommand*> program(ChartCommands().begin(), ChartCommands().end());
  program.push_back(&ServeCommand);  // as main() adds it
  const std::vector<std::string> lines =
      SynopsisLines(ReadFileBytes(std::string(HALCYRA_SOURCE_DIR) + "/doc/halcyra-chart.1"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "halcyra-chart [--help|--version]");

  std::set<std::string> described;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_TRUE(line.starts_with("halcyra-chart ")) << line;
    const UsageWords synopsis = WordsOfUsage(line.substr(line.find(' ') + 1));
    SCOPED_TRACE(line);
    EXPECT_TRUE(described.insert(synopsis.command).second) << "twice: " << synopsis.command;
    const auto defined = std::find_if(program.begin(), program.end(), [&](const ChartCommand* c) {
      return c->name == synopsis.command;
    });
    ASSERT_NE(defined, program.end()) << "the program has no command " << synopsis.command;
    const DefinedCommandLine command = CommandLineOfDefinition(**defined);
    EXPECT_EQ(synopsis.arguments, command.arguments);
    for (const std::string& option : synopsis.options) {
      EXPECT_TRUE(command.Find(option) || (option == "--json" && command.json))
          << synopsis.command << " has no option " << option;
    }
    for (const DefinedOption& option : command.options) {
      const bool named = std::any_of(
          option.spellings.begin(), option.spellings.end(), [&](const std::string& spelling) {
            return std::find(synopsis.options.begin(), synopsis.options.end(), spelling) !=
                   synopsis.options.end();
          });
      EXPECT_TRUE(named) << "the synopsis leaves out " << option.spellings.back();
    }
  }
  for (const ChartCommand* command : program) {
    EXPECT_TRUE(described.count(std::string(command->name)))
        << "the synopsis leaves out " << command->name;
  }
}

}  // namespace
}  // namespace halcyra::testing
