// The options that say which sectors a question is about (--port, --buys,
// --sells, --min-amount, --unexplored, --star-dock, --dead-end, --fighters,
// --lane, --note), shared by nearest and find.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "chart/figures/sector_matcher.h"

namespace halcyra {

// The condition options as given, kept by the command line.
struct ConditionOptions {
  std::string portClass;
  std::string buys;
  std::string sells;
  int minAmount = -1;
  bool unexplored = false;
  bool starDock = false;
  bool deadEnd = false;
  bool fighters = false;
  bool lane = false;
  std::string note;
};

// Adds the condition options to command, each with its help; options must
// outlive the parse.
void AddConditionOptions(CLI::App* command, ConditionOptions& options);

// Returns the conditions command was given, read from options once the
// command has parsed. Throws a usage error (CLI::ValidationError) when none
// was given, or --min-amount without --buys or --sells.
SectorConditions ReadConditions(const CLI::App& command, const ConditionOptions& options);

}  // namespace halcyra
