// The traffic report file: the question for its name, and writing it as a
// replaced file (files/replaced_file.h) whose every failure is fatal. Its
// lines end in CR LF.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"
#include "files/replaced_file.h"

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

// Hands every write straight to the report's file, so that a write that
// fails is seen by the call that made it.
class ReportFileBuffer : public std::streambuf {
 public:
  ReplacedFile* file = nullptr;  // the file written; none before it is opened
  Console* console = nullptr;    // flushed before a report held for a stream or terminal
  FileResult failure;            // the first failed write; ok while every write went through

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
};

// An open report file, written to stream. It replaces the file of its name
// only once closed; a report never closed (the program ends while writing
// it) is removed, leaving the file it was to replace as it was.
struct ReportFile {
  ReplacedFile file;
  ReportFileBuffer buffer;
  std::ostream stream{&buffer};
};

// Opens the report of that name for writing; failing to create it is fatal.
// replaces tells whether the report may replace a file of that name (the
// user agreed to it); otherwise a file that stands there when the report is
// closed is left alone. A name that is the file of standard output or
// standard error, or a terminal, gets the whole report when it is closed,
// after what console (when given) holds back; on a terminal each control
// character shows as '?' (TerminalText). See ReplacedFile for the rest.
void OpenReportFile(ReportFile& report, const std::string& name, bool replaces,
                    Console* console = nullptr);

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
