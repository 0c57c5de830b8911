/*
 * Turns the command-line options that pick out sectors into one set of conditions, in two stages
 * around the parse. AddConditionOptions binds each option to a field of a ConditionOptions and
 * attaches the checks that refuse bad text while CLI11 parses. ReadConditions runs after the
 * parse, converts the kept text and refuses combinations that no single option can judge. Both
 * must be given the same ConditionOptions, since it carries the values from one stage to the
 * other.
 */
#include "chart/condition_options.h"

#include "chart/chart_command.h"

namespace halcyra {

namespace {

// Returns an empty string to accept, as CLI11 expects, or else the message to show. The parsed
// code is dropped here, so ReadConditions parses the text again.
CLI::Validator PortClassCheck() {
  return CLI::Validator(
      [](std::string& text) {
        int code = 0;
        if (ParsePortClass(text, code)) return std::string();
        return "'" + text + "' is not a port class (a code 0 to 8, or letters such as BSB or HFS)";
      },
      "CLASS", "port class");
}

CLI::Validator GoodsCheck() {
  return CLI::Validator(
      [](std::string& text) {
        GoodsSet goods = 0;
        if (ParseGoods(text, goods)) return std::string();
        return "'" + text + "' is not a choice of goods (one or more of F, O, E)";
      },
      "GOODS", "goods");
}

}  // namespace

void AddConditionOptions(CLI::App* command, ConditionOptions& options) {
  command->add_option("--port", options.portClass, "ports of this class (0-8 or letters, BSB)")
      ->check(PortClassCheck());
  command->add_option("--buys", options.buys, "ports that buy all these goods (F, O, E)")
      ->check(GoodsCheck());
  command->add_option("--sells", options.sells, "ports that sell all these goods (F, O, E)")
      ->check(GoodsCheck());
  command
      ->add_option("--min-amount", options.minAmount,
                   "with --buys or --sells, ports whose record holds at least N of each of "
                   "those goods")
      ->transform(CountCheck());
  command->add_flag("--unexplored", options.unexplored, "unexplored sectors");
  command->add_flag("--star-dock", options.starDock, "the Star Dock");
  command->add_flag("--dead-end", options.deadEnd, "dead ends: sectors with exactly one warp");
  command->add_flag("--fighters", options.fighters, "sectors marked as holding fighters");
  command->add_flag("--lane", options.lane, "sectors marked as on a major space lane");
  command->add_option("--note", options.note,
                      "sectors whose note contains TEXT (plain text, any case)");
}

SectorConditions ReadConditions(const CLI::App& command, const ConditionOptions& options) {
  SectorConditions conditions;
  // The result needs no test: the check on the option has already refused text that does not
  // parse. An option not given leaves its condition at the default.
  if (command.count("--port")) ParsePortClass(options.portClass, conditions.portClass);
  if (command.count("--buys")) ParseGoods(options.buys, conditions.buys);
  if (command.count("--sells")) ParseGoods(options.sells, conditions.sells);
  if (command.count("--min-amount")) {
    // Looks at the parsed sets, so it has to come after --buys and --sells are read.
    if (!conditions.buys && !conditions.sells) {
      throw CLI::ValidationError(command.get_name(), "--min-amount needs --buys or --sells");
    }
    conditions.minAmount = options.minAmount;
  }
  conditions.unexplored = options.unexplored;
  conditions.starDock = options.starDock;
  conditions.deadEnd = options.deadEnd;
  conditions.fighters = options.fighters;
  conditions.lane = options.lane;
  if (command.count("--note")) conditions.note = options.note;
  if (!HasConditions(conditions)) {
    throw CLI::ValidationError(command.get_name(),
                               "give at least one of --port, --buys, --sells, --unexplored, "
                               "--star-dock, --dead-end, --fighters, --lane, --note");
  }
  return conditions;
}

}  // namespace halcyra
