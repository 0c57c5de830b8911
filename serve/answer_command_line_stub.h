// TEMPORARY, until chart/chart_program.h declares AnswerCommandLine: the
// declaration the web map's API is written against. Delete this file and
// answer_command_line_stub.cpp then, and include chart/chart_program.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "universe/universe.h"

namespace halcyra {

// Answers one command line of halcyra-chart ({"course", "DB", "1", "500",
// "--json"}) from universe, already loaded, instead of reading the database
// it names; usage errors go to err. Returns the exit code.
int AnswerCommandLine(const std::vector<std::string>& arguments, const Universe& universe,
                      std::ostream& out, std::ostream& err);

}  // namespace halcyra
