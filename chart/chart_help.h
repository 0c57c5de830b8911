// The help and usage text of halcyra-chart laid out for an 80-column
// terminal: long descriptions and usage lines continue on lines of their
// own, indented under where they began.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace halcyra {

inline constexpr std::size_t HelpColumns = 80;

// Returns text with every line longer than width broken at spaces, each
// continuation indented by indent spaces. With keepGroups, a line breaks
// inside [...] or (...) only where nothing else fits. A word longer than a
// line stays whole.
std::string WrapAtSpaces(std::string_view text, std::size_t width, std::size_t indent,
                         bool keepGroups);

// The help of every command: CLI11's layout with the descriptions wrapped
// to HelpColumns.
class ChartHelpFormatter : public CLI::Formatter {
 public:
  std::string make_description(const CLI::App* app) const override;
  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
};

}  // namespace halcyra
