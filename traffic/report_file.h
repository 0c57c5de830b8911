// The traffic report file: the question for its name, and creating, writing
// and closing it. Its lines end in CR LF; every failure on it is fatal. A
// report never damages the one it replaces: it is written beside it and
// takes its name only once complete.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"

namespace halcyra {

inline constexpr std::string_view DefaultReportName = "traffic.txt";

// Asks for the report file name until one is accepted and returns it: an
// empty answer stands for defaultName, a missing file in an existing
// directory is accepted, an existing file only after a yes to "Overwrite? ",
// and any other name (one longer than MaxTextLength too) is asked for again.
// The answer "abort", and input that has ended, end the program. When given,
// *replaces is set to whether the name was that of an existing file.
std::string AskReportFileName(Console& console, std::string_view prompt,
                              std::string_view defaultName, bool* replaces = nullptr);

// Hands every write straight to the file, unbuffered, so that a write that
// fails is seen by the call that made it.
class ReportFileBuffer : public std::streambuf {
 public:
  int descriptor = -1;
  int failure = 0;              // errno of the first failed write; 0 while every write went through
  std::string name;             // the report's name, for the error reports
  std::string kind = "report";  // what the file holds, for the error reports

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
};

// An open report file. Written to stream. When the name is a regular file or
// no file, the report goes to a new file beside it (beside the file a
// symbolic link leads to, for a link), which replaces it only when closed;
// an existing name that is no regular file (a device) is written directly.
struct ReportFile {
  ReportFileBuffer buffer;
  std::ostream stream{&buffer};
  std::string target;         // the file the report replaces: the name with its links followed
  std::string temporaryName;  // the new file beside it; empty when written directly
  bool mayReplace = false;    // a file at target may be replaced

  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  // A report never closed (the program ends while writing it) is removed,
  // leaving the file it was to replace as it was.
  ~ReportFile();
};

// Opens the report of that name for writing; failing to create it is fatal.
// replaces tells whether the report may replace a file of that name (the
// user agreed to it); otherwise a file that stands there when the report is
// closed is left alone. From here until CloseReportFile, an interrupt, a
// termination or a hang-up signal removes the new file before it ends the
// program as before.
void OpenReportFile(ReportFile& report, const std::string& name, bool replaces);

// Writes text to the report file; a failed write is fatal.
void WriteReport(std::ostream& report, std::string_view text);

// Ends a line of the report file with a carriage return and a line feed.
void WriteReportLineEnd(std::ostream& report);

// Writes text and a line end to the report file.
void WriteReportLine(std::ostream& report, std::string_view text);

// Completes the report: syncs and closes the new file and gives it the
// report's name. Fatal, with the new file removed and any other file left as
// it was, when that fails or when the report may not replace a file of that
// name and one has appeared.
void CloseReportFile(ReportFile& report);

}  // namespace halcyra
