#include "chart/chart_help.h"

namespace halcyra {

namespace {

// The position of the space where line, longer than width, breaks, or npos.
std::size_t BreakOf(std::string_view line, std::size_t width, std::size_t start, bool keepGroups) {
  std::size_t grouped = std::string_view::npos;  // the last space within width, any depth
  std::size_t open = std::string_view::npos;     // the last space within width at depth 0
  std::size_t firstOpen = std::string_view::npos;
  int depth = 0;
  for (std::size_t i = start; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '[' || c == '(') ++depth;
    if ((c == ']' || c == ')') && depth > 0) --depth;
    if (c != ' ' || i == 0 || line[i - 1] == ' ') continue;
    if (i <= width) {
      grouped = i;
      if (depth == 0) open = i;
    } else if (depth == 0 && firstOpen == std::string_view::npos) {
      firstOpen = i;
    }
  }
  if (!keepGroups) return grouped;
  if (open != std::string_view::npos) return open;
  if (grouped != std::string_view::npos) return grouped;
  return firstOpen;
}

void WrapLine(std::string_view line, std::size_t width, std::size_t indent, bool keepGroups,
              std::string& text) {
  std::string rest(line);
  // The words start after the line's own indent, and after indent in each
  // continuation: a line never breaks inside its indent.
  std::size_t start = rest.find_first_not_of(' ');
  while (rest.size() > width && start != std::string::npos) {
    const std::size_t at = BreakOf(rest, width, start, keepGroups);
    if (at == std::string_view::npos) break;
    text.append(rest, 0, at);
    text += '\n';
    const std::size_t next = rest.find_first_not_of(' ', at);
    rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
    start = indent;
  }
  text += rest;
}

}  // namespace

std::string WrapAtSpaces(std::string_view text, std::size_t width, std::size_t indent,
                         bool keepGroups) {
  std::string wrapped;
  for (;;) {
    const std::size_t end = text.find('\n');
    WrapLine(text.substr(0, end), width, indent, keepGroups, wrapped);
    if (end == std::string_view::npos) return wrapped;
    wrapped += '\n';
    text.remove_prefix(end + 1);
  }
}

std::string ChartHelpFormatter::make_description(const CLI::App* app) const {
  return WrapAtSpaces(CLI::Formatter::make_description(app), HelpColumns, 0, false);
}

std::string ChartHelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
  return WrapAtSpaces(CLI::Formatter::make_option(option, isPositional), HelpColumns,
                      get_column_width(), false);
}

std::string ChartHelpFormatter::make_subcommand(const CLI::App* command) const {
  return WrapAtSpaces(CLI::Formatter::make_subcommand(command), HelpColumns, get_column_width(),
                      false);
}

}  // namespace halcyra
