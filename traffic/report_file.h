// The traffic report file: the question for its name, and creating, writing
// and closing it. Its lines end in CR LF; every failure on it is fatal.
#pragma once

#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"

namespace halcyra {

inline constexpr std::string_view DefaultReportName = "traffic.txt";

// Asks for the report file name until one is accepted and returns it: an
// empty answer stands for defaultName, a missing file in an existing
// directory is accepted, an existing file only after a yes to "Overwrite? ",
// and any other name is asked for again. The answer "abort", and input that
// has ended, end the program.
std::string AskReportFileName(Console& console, std::string_view prompt,
                              std::string_view defaultName);

// Creates the report file of that name, replacing any file of that name;
// failing to create it is fatal.
void CreateReportFile(std::ofstream& report, const std::string& name);

// Writes text to the report file; a failed write is fatal.
void WriteReport(std::ostream& report, std::string_view text);

// Ends a line of the report file with a carriage return and a line feed.
void WriteReportLineEnd(std::ostream& report);

// Writes text and a line end to the report file.
void WriteReportLine(std::ostream& report, std::string_view text);

// Closes the report file; a failure to write out its last part is fatal.
void CloseReportFile(std::ofstream& report);

}  // namespace halcyra
