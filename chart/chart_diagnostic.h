// The companion's name, which begins every line it writes on standard error.
#pragma once

#include <ostream>
#include <string_view>

namespace halcyra {

inline constexpr std::string_view ChartProgramName = "halcyra-chart";

// Writes "halcyra-chart: " to err, for the rest of a diagnostic line to
// follow; returns err.
inline std::ostream& ChartDiagnostic(std::ostream& err) {
  return err << ChartProgramName << ": ";
}

}  // namespace halcyra
